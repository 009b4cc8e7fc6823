// Menu data and its builders.
#include "tv/menus.h"

// Builds menus as linked lists and frees them as a tree. An item deletes only its submenu and a
// menu deletes its chain of items, so deleting the outermost menu releases everything below it.
TMenuItem::~TMenuItem() {
    delete SubMenu;
}

TMenu::~TMenu() {
    // Iterative, so that a long menu does not recurse once per item.
    TMenuItem* p = Items;
    while (p != nullptr) {
        // Read before the delete, which destroys the link.
        TMenuItem* next = p->Next;
        delete p;
        p = next;
    }
}

TMenuItem* NewItem(std::string_view name, std::string_view keyText, uint16_t keyCode,
                   uint16_t command, uint16_t helpCtx, TMenuItem* next) {
    auto* p = new TMenuItem;
    p->Next = next;
    p->Name = std::string(name);
    p->Command = command;
    p->Disabled = !TView::CommandEnabled(command);
    p->KeyCode = keyCode;
    p->HelpCtx = helpCtx;
    p->Param = std::string(keyText);
    return p;
}

TMenuItem* NewSubMenu(std::string_view name, uint16_t helpCtx, TMenu* menu, TMenuItem* next) {
    auto* p = new TMenuItem;
    p->Next = next;
    p->Name = std::string(name);
    p->HelpCtx = helpCtx;
    p->SubMenu = menu;
    return p;
}

TMenuItem* NewLine(TMenuItem* next) {
    auto* p = new TMenuItem;
    p->Next = next;
    // The name stays empty, and that alone marks a separator.
    return p;
}

TMenu* NewMenu(TMenuItem* items) {
    return new TMenu(items);
}
