// Menus: the data of a menu (TMenuItem, TMenu and the New* builders) and the
// views that show and run it (TMenuView, TMenuBar on the top line, TMenuBox
// for each drop-down).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tv/view.h"

struct TMenu;

// One entry of a menu: a command item (Command != 0), a submenu (Command == 0,
// SubMenu set) or a separator line (empty Name). Name and Param may hold "~"
// around the highlighted letter; Param is the key text shown at the right.
struct TMenuItem {
    TMenuItem() = default;
    // Destroys its submenu; the items after it belong to the menu.
    ~TMenuItem();
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;

    bool IsSeparator() const { return Name.empty(); }
    bool IsSubMenu() const { return !Name.empty() && Command == 0; }

    TMenuItem* Next = nullptr;
    std::string Name;
    uint16_t Command = 0;
    // Follows the command set (command items only).
    bool Disabled = false;
    uint16_t KeyCode = kbNoKey;
    uint16_t HelpCtx = hcNoContext;
    std::string Param;
    TMenu* SubMenu = nullptr;
};

// A list of items and the one that is highlighted when the menu opens.
struct TMenu {
    explicit TMenu(TMenuItem* items = nullptr) : Items(items), Default(items) {}
    // Destroys the items and, through them, the submenus.
    ~TMenu();
    TMenu(const TMenu&) = delete;
    TMenu& operator=(const TMenu&) = delete;

    TMenuItem* Items;
    TMenuItem* Default;
};

// Builders: each puts the new entry in front of next, so that a menu reads
// as nested calls in the order it is shown.
TMenuItem* NewItem(std::string_view name, std::string_view keyText, uint16_t keyCode,
                   uint16_t command, uint16_t helpCtx, TMenuItem* next = nullptr);
TMenuItem* NewSubMenu(std::string_view name, uint16_t helpCtx, TMenu* menu,
                      TMenuItem* next = nullptr);
TMenuItem* NewLine(TMenuItem* next = nullptr);
TMenu* NewMenu(TMenuItem* items);

// What TMenuView::Execute does with the event it has just read.
enum class TMenuAction { doNothing, doSelect, doReturn };

// A view of one menu. Execute runs it modally: the keyboard and the mouse move
// the highlight, submenus open as boxes in front of everything, and the
// command of the chosen item (or 0) is returned.
class TMenuView : public TView {
public:
    TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);

    uint16_t Execute() override;
    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;
    // The help context of the highlighted item of the innermost open menu
    // that has one, else the view's own.
    uint16_t GetHelpCtx() override;

    // The enabled item whose highlighted letter is ch (any case), or nullptr.
    TMenuItem* FindItem(char ch) const;
    // The enabled command item, in this menu or its submenus, with keyCode.
    TMenuItem* HotKey(uint16_t keyCode) const;
    // Where item is drawn, in local coordinates.
    virtual TRect GetItemRect(const TMenuItem* item) const = 0;
    // The view for a submenu, in the owner's coordinates within bounds.
    virtual TMenuView* NewSubView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);
    // The outermost menu of the chain.
    TMenuView* TopMenu();
    // Sets the Disabled flags of the items (and their submenus) from the
    // command set; true when any changed.
    bool UpdateMenu(TMenu* menu);

    TMenuView* ParentMenu;
    TMenu* Menu;
    // The highlighted item while the menu runs, nullptr otherwise.
    TMenuItem* Current = nullptr;

protected:
    // Colours: normal/shortcut, selected/shortcut, disabled, selected disabled.
    uint16_t ItemColor(const TMenuItem* item, bool selected) const;

private:
    // The state of one run of Execute, shared by its steps.
    struct TMenuRun {
        // A bar opens its submenus by itself once the user went into one of
        // them (Enter, Down, a click); a box only on Enter, a letter or the
        // mouse.
        bool autoSelect = false;
        // Set once the mouse has been on an item: a release elsewhere then
        // closes.
        bool mouseActive = false;
        uint16_t result = 0;
        TMenuAction action = TMenuAction::doNothing;
    };
    bool RunStep(TEvent& e, TMenuRun& run, TMenuItem*& itemShown);
    void MouseStep(const TEvent& e, TMenuRun& run);
    void KeyStep(TEvent& e, TMenuRun& run);
    void HomeEndKey(bool end);
    void LetterKey(const TEvent& e, TMenuRun& run);
    void CommandStep(const TEvent& e, TMenuRun& run);
    void OpenCurrent(TEvent& e, TMenuRun& run);
    // Moves Current to the next (or previous) entry that is not a separator.
    void TrackKey(bool forwards);
    // Sets Current to the item under the mouse (nullptr when none); true when
    // the mouse is on an item.
    bool TrackMouse(TPoint where);
    bool MouseInOwner(TPoint where) const;
    bool MouseInMenus(TPoint where) const;
    // Runs the menu modally from the owner and sends the chosen command.
    void DoSelect(TEvent& event);
};

// The menu bar: one line of submenu (and command) names; F10 (cmMenu), a
// click or Alt with a highlighted letter opens it, and the hot keys of its
// items work while it is closed.
class TMenuBar : public TMenuView {
public:
    // Takes the menu and destroys it with the bar.
    TMenuBar(const TRect& bounds, TMenu* menu);
    ~TMenuBar() override;

    void Draw() override;
    TRect GetItemRect(const TMenuItem* item) const override;
};

// A framed drop-down of items with their key texts right-aligned and
// separator lines. It fits its menu and stays inside bounds (moved left and up
// when it would cross bounds' right or bottom edge). It does not own the menu.
class TMenuBox : public TMenuView {
public:
    TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);

    void Draw() override;
    TRect GetItemRect(const TMenuItem* item) const override;

    // The size a box needs for menu.
    static TPoint SizeFor(const TMenu* menu);
};
