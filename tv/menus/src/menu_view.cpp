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

// The mouse moves the highlight; a press outside every menu of the chain, or
// a release that chose nothing, closes this one.
void TMenuView::MouseStep(const TEvent& e, TMenuRun& run) {
    switch (e.What) {
        case evMouseDown:
            if (MouseInView(e.Where) || MouseInOwner(e.Where)) {
                run.mouseActive = TrackMouse(e.Where) || run.mouseActive;
                if (Size.Y == 1)
                    run.autoSelect = true;
            } else {
                run.action = TMenuAction::doReturn;
            }
            break;
        case evMouseUp:
            run.mouseActive = TrackMouse(e.Where) || run.mouseActive;
            if (MouseInOwner(e.Where)) {
                // Released on the parent's item that opened this box: keep
                // the box open for the keyboard or a later click.
                Current = Menu->Default;
            } else if (Current != nullptr && !Current->IsSeparator()) {
                run.action = TMenuAction::doSelect;
            } else if (run.mouseActive || !MouseInView(e.Where)) {
                run.action = TMenuAction::doReturn;
            } else {
                Current = Menu->Default != nullptr ? Menu->Default : Menu->Items;
            }
            break;
        case evMouseMove:
            if (e.Buttons != 0) {
                run.mouseActive = TrackMouse(e.Where) || run.mouseActive;
                if (!(MouseInView(e.Where) || MouseInOwner(e.Where)) && MouseInMenus(e.Where))
                    run.action = TMenuAction::doReturn;
            }
            break;
        default:
            break;
    }
}

// Home and End go to the first and the last entry that is not a separator.
void TMenuView::HomeEndKey(bool end) {
    if (Size.Y == 1 || Menu->Items == nullptr)
        return;
    Current = Menu->Items;
    if (end) {
        while (Current->Next != nullptr) Current = Current->Next;
        if (Current->IsSeparator())
            TrackKey(false);
    } else if (Current->IsSeparator()) {
        TrackKey(true);
    }
}

// A letter selects the item of this menu it highlights; Alt+letter one of
// the bar; otherwise a hot key anywhere in the menus chooses its command.
void TMenuView::LetterKey(const TEvent& e, TMenuRun& run) {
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
            run.result = p->Command;
            run.action = TMenuAction::doReturn;
        }
    } else if (target == this) {
        if (Size.Y == 1)
            run.autoSelect = true;
        run.action = TMenuAction::doSelect;
        Current = p;
    } else if (ParentMenu != target || ParentMenu->Current != p) {
        // Alt+letter of another bar item: the bar takes it.
        run.action = TMenuAction::doReturn;
    }
}

void TMenuView::KeyStep(TEvent& e, TMenuRun& run) {
    switch (e.KeyCode) {
        case kbUp:
        case kbDown:
            if (Size.Y != 1)
                TrackKey(e.KeyCode == kbDown);
            else if (e.KeyCode == kbDown)
                run.autoSelect = true;
            break;
        case kbLeft:
        case kbRight:
            if (ParentMenu == nullptr)
                TrackKey(e.KeyCode == kbRight);
            else
                run.action = TMenuAction::doReturn;
            break;
        case kbHome:
        case kbEnd:
            HomeEndKey(e.KeyCode == kbEnd);
            break;
        case kbEnter:
            if (Size.Y == 1)
                run.autoSelect = true;
            run.action = TMenuAction::doSelect;
            break;
        case kbEsc:
            // Esc in a box dropped from the bar closes the whole menu: the bar
            // reads the key again.
            run.action = TMenuAction::doReturn;
            if (ParentMenu == nullptr || ParentMenu->Size.Y != 1)
                ClearEvent(e);
            break;
        default:
            LetterKey(e, run);
            break;
    }
}

// F10 (cmMenu) in an open menu stops the bar's opening of submenus and closes
// a box; any other command closes the menu and goes on to its owner.
void TMenuView::CommandStep(const TEvent& e, TMenuRun& run) {
    if (e.Command == cmMenu) {
        run.autoSelect = false;
        if (ParentMenu != nullptr)
            run.action = TMenuAction::doReturn;
    } else {
        run.action = TMenuAction::doReturn;
    }
}

// A chosen (or, in a bar that opens by itself, highlighted) submenu runs as a
// box below its item; a chosen command item gives its command.
void TMenuView::OpenCurrent(TEvent& e, TMenuRun& run) {
    bool open = run.action == TMenuAction::doSelect ||
                (run.action == TMenuAction::doNothing && run.autoSelect);
    if (!open || Current == nullptr || Current->IsSeparator())
        return;
    if (!Current->IsSubMenu()) {
        if (run.action == TMenuAction::doSelect)
            run.result = Current->Command;
        return;
    }
    if (Current->SubMenu == nullptr)
        return;
    // The box goes on tracking the mouse from where it is.
    if (e.What & (evMouseDown | evMouseMove))
        PutEvent(e);
    TRect item = GetItemRect(Current);
    TRect r;
    r.A.X = int16_t(item.A.X + Origin.X - (Size.Y == 1 ? 1 : 0));
    r.A.Y = int16_t(item.B.Y + Origin.Y);
    r.B = Owner->Size;
    TMenuView* box = TopMenu()->NewSubView(r, Current->SubMenu, this);
    run.result = Owner->ExecView(box);
    delete box;
}

// One event of the modal loop; false once the menu is to close.
bool TMenuView::RunStep(TEvent& e, TMenuRun& run, TMenuItem*& itemShown) {
    run.action = TMenuAction::doNothing;
    GetEvent(e);
    if (e.What & evMouse)
        MouseStep(e, run);
    else if (e.What == evKeyDown)
        KeyStep(e, run);
    else if (e.What == evCommand)
        CommandStep(e, run);

    if (itemShown != Current) {
        itemShown = Current;
        DrawView();
    }
    OpenCurrent(e, run);
    // A disabled item's command is not chosen: the menu stays open.
    if (run.result != 0 && CommandEnabled(run.result)) {
        run.action = TMenuAction::doReturn;
        ClearEvent(e);
    } else {
        run.result = 0;
    }
    return run.action != TMenuAction::doReturn;
}

uint16_t TMenuView::Execute() {
    if (Menu == nullptr || Owner == nullptr)
        return 0;
    UpdateMenu(Menu);
    TMenuRun run;
    Current = Menu->Default;
    if (Current != nullptr && Current->IsSeparator())
        TrackKey(true);
    TMenuItem* itemShown = Current;
    DrawView();
    TEvent e;
    while (RunStep(e, run, itemShown)) {
    }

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
    return run.result;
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
