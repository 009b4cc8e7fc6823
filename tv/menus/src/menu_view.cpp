// TMenuView: finding items, colours and the modal loop that runs a menu and
// the submenus opened from it.
#include <cctype>

#include "tv/group.h"
#include "tv/menus.h"

namespace {
// Menu colours: normal, disabled, shortcut, selected, selected disabled,
// selected shortcut (application entries 2 to 7).
constexpr char cpMenuView[] = "\x02\x03\x04\x05\x06\x07";

// The highlighted letter of a name ("~F~ile" gives 'F'), or 0.
char HighlightOf(const std::string& name) {
    size_t at = name.find('~');
    if (at == std::string::npos || at + 1 >= name.size())
        return 0;
    return name[at + 1];
}

char Upper(char c) {
    return char(std::toupper(static_cast<unsigned char>(c)));
}
}  // namespace

TMenuView::TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TView(bounds), ParentMenu(parentMenu), Menu(menu) {
    EventMask |= evBroadcast;
    if (Menu != nullptr)
        UpdateMenu(Menu);
}

TPalette TMenuView::GetPalette() const {
    return TPalette(cpMenuView, sizeof cpMenuView - 1);
}

uint16_t TMenuView::ItemColor(const TMenuItem* item, bool selected) const {
    if (item->Disabled)
        return selected ? GetColor(0x0505) : GetColor(0x0202);
    return selected ? GetColor(0x0604) : GetColor(0x0301);
}

uint16_t TMenuView::GetHelpCtx() {
    TMenuView* c = this;
    while (c != nullptr && (c->Current == nullptr || c->Current->HelpCtx == hcNoContext ||
                            c->Current->IsSeparator()))
        c = c->ParentMenu;
    return c != nullptr ? c->Current->HelpCtx : HelpCtx;
}

TMenuItem* TMenuView::FindItem(char ch) const {
    if (ch == 0 || Menu == nullptr)
        return nullptr;
    ch = Upper(ch);
    for (TMenuItem* p = Menu->Items; p != nullptr; p = p->Next)
        if (!p->IsSeparator() && !p->Disabled && Upper(HighlightOf(p->Name)) == ch)
            return p;
    return nullptr;
}

namespace {
TMenuItem* FindHotKey(TMenuItem* p, uint16_t keyCode, int depth) {
    // Menus are built by hand and shallow; the bound only keeps a damaged
    // (cyclic) menu from recursing without end.
    if (depth > 32)
        return nullptr;
    for (; p != nullptr; p = p->Next) {
        if (p->IsSubMenu()) {
            if (p->SubMenu != nullptr)
                if (TMenuItem* q = FindHotKey(p->SubMenu->Items, keyCode, depth + 1))
                    return q;
        } else if (!p->IsSeparator() && p->KeyCode != kbNoKey && p->KeyCode == keyCode &&
                   TView::CommandEnabled(p->Command)) {
            return p;
        }
    }
    return nullptr;
}

bool UpdateItems(TMenu* menu, int depth) {
    if (menu == nullptr || depth > 32)
        return false;
    bool changed = false;
    for (TMenuItem* p = menu->Items; p != nullptr; p = p->Next) {
        if (p->IsSubMenu()) {
            changed = UpdateItems(p->SubMenu, depth + 1) || changed;
        } else if (!p->IsSeparator()) {
            bool disabled = !TView::CommandEnabled(p->Command);
            if (disabled != p->Disabled) {
                p->Disabled = disabled;
                changed = true;
            }
        }
    }
    return changed;
}
}  // namespace

TMenuItem* TMenuView::HotKey(uint16_t keyCode) const {
    if (keyCode == kbNoKey || Menu == nullptr)
        return nullptr;
    return FindHotKey(Menu->Items, keyCode, 0);
}

bool TMenuView::UpdateMenu(TMenu* menu) {
    return UpdateItems(menu, 0);
}

TMenuView* TMenuView::NewSubView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu) {
    return new TMenuBox(bounds, menu, parentMenu);
}

TMenuView* TMenuView::TopMenu() {
    TMenuView* p = this;
    while (p->ParentMenu != nullptr) p = p->ParentMenu;
    return p;
}

void TMenuView::TrackKey(bool forwards) {
    if (Current == nullptr || Menu == nullptr)
        return;
    // At most one round: a menu of separators only leaves Current alone.
    TMenuItem* start = Current;
    do {
        if (forwards) {
            Current = Current->Next != nullptr ? Current->Next : Menu->Items;
        } else {
            TMenuItem* p = Menu->Items;
            TMenuItem* prev = nullptr;
            while (p != nullptr && p != Current) {
                prev = p;
                p = p->Next;
            }
            if (p == nullptr)
                return;           // Current is not of this menu
            if (prev == nullptr)  // before the first: the last
                for (prev = Menu->Items; prev->Next != nullptr;) prev = prev->Next;
            Current = prev;
        }
    } while (Current->IsSeparator() && Current != start);
}

bool TMenuView::TrackMouse(TPoint where) {
    TPoint mouse = MakeLocal(where);
    for (Current = Menu->Items; Current != nullptr; Current = Current->Next)
        if (GetItemRect(Current).Contains(mouse))
            return true;
    return false;
}

bool TMenuView::MouseInOwner(TPoint where) const {
    if (ParentMenu == nullptr || ParentMenu->Current == nullptr)
        return false;
    return ParentMenu->GetItemRect(ParentMenu->Current).Contains(ParentMenu->MakeLocal(where));
}

bool TMenuView::MouseInMenus(TPoint where) const {
    const TMenuView* p = ParentMenu;
    while (p != nullptr && !p->MouseInView(where)) p = p->ParentMenu;
    return p != nullptr;
}

uint16_t TMenuView::Execute() {
    if (Menu == nullptr || Owner == nullptr)
        return 0;
    UpdateMenu(Menu);
    // A bar opens its submenus by itself once the user went into one of them
    // (Enter, Down, a click); a box only on Enter, a letter or the mouse.
    bool autoSelect = false;
    // Set once the mouse has been on an item: a release elsewhere then closes.
    bool mouseActive = false;
    uint16_t result = 0;
    TMenuItem* itemShown = nullptr;
    Current = Menu->Default;
    if (Current != nullptr && Current->IsSeparator())
        TrackKey(true);
    itemShown = Current;
    DrawView();
    TEvent e;
    TMenuAction action;
    do {
        action = TMenuAction::doNothing;
        GetEvent(e);
        switch (e.What) {
            case evMouseDown:
                if (MouseInView(e.Where) || MouseInOwner(e.Where)) {
                    mouseActive = TrackMouse(e.Where) || mouseActive;
                    if (Size.Y == 1)
                        autoSelect = true;
                } else {
                    action = TMenuAction::doReturn;
                }
                break;
            case evMouseUp:
                mouseActive = TrackMouse(e.Where) || mouseActive;
                if (MouseInOwner(e.Where)) {
                    // Released on the parent's item that opened this box: keep
                    // the box open for the keyboard or a later click.
                    Current = Menu->Default;
                } else if (Current != nullptr && !Current->IsSeparator()) {
                    action = TMenuAction::doSelect;
                } else if (mouseActive || !MouseInView(e.Where)) {
                    action = TMenuAction::doReturn;
                } else {
                    Current = Menu->Default != nullptr ? Menu->Default : Menu->Items;
                }
                break;
            case evMouseMove:
                if (e.Buttons != 0) {
                    mouseActive = TrackMouse(e.Where) || mouseActive;
                    if (!(MouseInView(e.Where) || MouseInOwner(e.Where)) && MouseInMenus(e.Where))
                        action = TMenuAction::doReturn;
                }
                break;
            case evKeyDown:
                switch (e.KeyCode) {
                    case kbUp:
                    case kbDown:
                        if (Size.Y != 1)
                            TrackKey(e.KeyCode == kbDown);
                        else if (e.KeyCode == kbDown)
                            autoSelect = true;
                        break;
                    case kbLeft:
                    case kbRight:
                        if (ParentMenu == nullptr)
                            TrackKey(e.KeyCode == kbRight);
                        else
                            action = TMenuAction::doReturn;
                        break;
                    case kbHome:
                    case kbEnd:
                        if (Size.Y != 1 && Menu->Items != nullptr) {
                            Current = Menu->Items;
                            if (e.KeyCode == kbEnd) {
                                while (Current->Next != nullptr) Current = Current->Next;
                                if (Current->IsSeparator())
                                    TrackKey(false);
                            } else if (Current->IsSeparator()) {
                                TrackKey(true);
                            }
                        }
                        break;
                    case kbEnter:
                        if (Size.Y == 1)
                            autoSelect = true;
                        action = TMenuAction::doSelect;
                        break;
                    case kbEsc:
                        // Esc in a box dropped from the bar closes the whole
                        // menu: the bar reads the key again.
                        action = TMenuAction::doReturn;
                        if (ParentMenu == nullptr || ParentMenu->Size.Y != 1)
                            ClearEvent(e);
                        break;
                    default: {
                        TMenuView* target = this;
                        char ch = GetAltChar(e.KeyCode);
                        if (ch == 0)
                            ch = char(e.CharCode);
                        else
                            target = TopMenu();
                        TMenuItem* p = target->FindItem(ch);
                        if (p == nullptr) {
                            p = TopMenu()->HotKey(e.KeyCode);
                            if (p != nullptr && CommandEnabled(p->Command)) {
                                result = p->Command;
                                action = TMenuAction::doReturn;
                            }
                        } else if (target == this) {
                            if (Size.Y == 1)
                                autoSelect = true;
                            action = TMenuAction::doSelect;
                            Current = p;
                        } else if (ParentMenu != target || ParentMenu->Current != p) {
                            // Alt+letter of another bar item: the bar takes it.
                            action = TMenuAction::doReturn;
                        }
                        break;
                    }
                }
                break;
            case evCommand:
                if (e.Command == cmMenu) {
                    autoSelect = false;
                    if (ParentMenu != nullptr)
                        action = TMenuAction::doReturn;
                } else {
                    action = TMenuAction::doReturn;
                }
                break;
            default:
                break;
        }

        if (itemShown != Current) {
            itemShown = Current;
            DrawView();
        }

        bool open =
            action == TMenuAction::doSelect || (action == TMenuAction::doNothing && autoSelect);
        if (open && Current != nullptr && !Current->IsSeparator()) {
            if (Current->IsSubMenu()) {
                if (Current->SubMenu != nullptr) {
                    // The box goes on tracking the mouse from where it is.
                    if (e.What & (evMouseDown | evMouseMove))
                        PutEvent(e);
                    TRect item = GetItemRect(Current);
                    TRect r;
                    r.A.X = int16_t(item.A.X + Origin.X - (Size.Y == 1 ? 1 : 0));
                    r.A.Y = int16_t(item.B.Y + Origin.Y);
                    r.B = Owner->Size;
                    TMenuView* box = TopMenu()->NewSubView(r, Current->SubMenu, this);
                    result = Owner->ExecView(box);
                    delete box;
                }
            } else if (action == TMenuAction::doSelect) {
                result = Current->Command;
            }
        }

        // A disabled item's command is not chosen: the menu stays open.
        if (result != 0 && CommandEnabled(result)) {
            action = TMenuAction::doReturn;
            ClearEvent(e);
        } else {
            result = 0;
        }
    } while (action != TMenuAction::doReturn);

    // The event that closed a box goes on to its parent; a command that closed
    // the bar goes on to the application.
    if (e.What != evNothing && (ParentMenu != nullptr || e.What == evCommand))
        PutEvent(e);
    if (Current != nullptr) {
        if (!Current->IsSeparator())
            Menu->Default = Current;
        Current = nullptr;
        DrawView();
    }
    return result;
}

void TMenuView::DoSelect(TEvent& event) {
    // Execute reads the event that opened the menu again.
    PutEvent(event);
    uint16_t command = Owner->ExecView(this);
    if (command != 0 && CommandEnabled(command)) {
        TEvent e;
        e.What = evCommand;
        e.Command = command;
        e.InfoPtr = nullptr;
        PutEvent(e);
    }
    ClearEvent(event);
}

void TMenuView::HandleEvent(TEvent& event) {
    if (Menu == nullptr || Owner == nullptr)
        return;
    switch (event.What) {
        case evMouseDown:
            DoSelect(event);
            break;
        case evKeyDown:
            if (FindItem(GetAltChar(event.KeyCode)) != nullptr) {
                DoSelect(event);
            } else if (TMenuItem* p = HotKey(event.KeyCode)) {
                event.What = evCommand;
                event.Command = p->Command;
                event.InfoPtr = nullptr;
                PutEvent(event);
                ClearEvent(event);
            }
            break;
        case evCommand:
            if (event.Command == cmMenu)
                DoSelect(event);
            break;
        case evBroadcast:
            // A box redraws anyway: the view in front of it may already have
            // updated the items they share.
            if (event.Command == cmCommandSetChanged && (UpdateMenu(Menu) || ParentMenu != nullptr))
                DrawView();
            break;
        default:
            break;
    }
}
