// The table of control kinds as the program reads it: the Add menu is its
// rows and nothing else, every row's Add command reaches its kind through the
// application's own routing, its stream type is registered for its class, and
// its property dialog fills its record exactly.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "design_app.h"
#include "kestrel/commands.h"
#include "kestrel/control_kinds.h"
#include "kestrel/prop_dialog_builder.h"
#include "kestrel/prop_field_list.h"
#include "kestrel/proto_background.h"
#include "kestrel/proto_dialog.h"
#include "tv/menus.h"
#include "tv/program.h"
#include "tv/stream_rec.h"

namespace {

class ControlKindsTest : public ::testing::Test {
protected:
    FakeTerminal term{80, 25};
    bool installed = (term.Install(), true);
    TDesignTestApp app{term};
};

TEST_F(ControlKindsTest, EveryRowIsRegisteredUnderItsTypeAndUnique) {
    std::set<uint16_t> commands, types;
    for (const TControlKind& k : ControlKinds()) {
        SCOPED_TRACE(std::string(k.Name));
        EXPECT_TRUE(types.insert(k.StreamType).second) << "stream type used twice";
        if (k.AddCommand != 0) {
            EXPECT_TRUE(IsAddCommand(k.AddCommand));
            EXPECT_TRUE(commands.insert(k.AddCommand).second) << "Add command used twice";
            EXPECT_EQ(KindForAddCommand(k.AddCommand), &k);
            EXPECT_NE(k.Add, nullptr);
        }
        const TStreamRec* rec = FindStreamRec(k.StreamType);
        ASSERT_NE(rec, nullptr) << "the application registers every kind";
        EXPECT_EQ(*rec->Type, k.Class);
        if (k.Dialog != nullptr) {
            EXPECT_EQ(RecordLayoutFault(*k.Dialog, k.PropsSize), "");
        }
        EXPECT_EQ(FieldListFault(k.Fields, k.PropsSize), "");
    }
    EXPECT_EQ(KindForAddCommand(0), nullptr);
    EXPECT_EQ(KindForAddCommand(cmAbout), nullptr);
}

// The submenus of the menu bar.
TMenuItem* SubMenus() {
    auto* bar = dynamic_cast<TMenuBar*>(TProgram::MenuBar);
    return bar != nullptr ? bar->Menu->Items : nullptr;
}

// The Add submenu of the menu bar, or nil.
TMenuItem* AddSubMenu() {
    for (TMenuItem* sub = SubMenus(); sub != nullptr; sub = sub->Next)
        if (sub->IsSubMenu() && sub->Name == "~A~dd")
            return sub;
    return nullptr;
}

std::string WithoutTildes(std::string_view text) {
    std::string plain;
    for (char c : text)
        if (c != '~')
            plain += c;
    return plain;
}

TEST_F(ControlKindsTest, TheAddMenuHoldsEveryRowWithAnAddCommandAndNothingElse) {
    TMenuItem* add = AddSubMenu();
    ASSERT_NE(add, nullptr);
    // Every item of the menu is the row of its command, in the order of the
    // rows.
    std::vector<const TControlKind*> items;
    for (TMenuItem* item = add->SubMenu->Items; item != nullptr; item = item->Next) {
        SCOPED_TRACE(item->Name);
        const TControlKind* k = KindForAddCommand(item->Command);
        ASSERT_NE(k, nullptr) << "an Add item without its row";
        EXPECT_TRUE(IsAddCommand(item->Command));
        EXPECT_EQ(item->Name, k->MenuText);
        EXPECT_EQ(item->HelpCtx, k->MenuHelpCtx);
        items.push_back(k);
    }
    // Every row with an Add command is an item; the others are none.
    std::vector<const TControlKind*> rows;
    for (const TControlKind& k : ControlKinds()) {
        SCOPED_TRACE(std::string(k.Name));
        if (k.AddCommand != 0) {
            rows.push_back(&k);
            EXPECT_EQ(WithoutTildes(k.MenuText), k.Name);
            EXPECT_NE(k.MenuHelpCtx, 0);
        } else {
            EXPECT_TRUE(k.MenuText.empty());
            EXPECT_EQ(k.Add, nullptr);
        }
    }
    EXPECT_EQ(items, rows);
    // Every Add command the program numbers has its row, so its menu item.
    for (uint16_t c : {cmAddStaticText, cmAddInputLine, cmAddButton, cmAddCheckBoxes,
                       cmAddRadioButtons, cmAddListBox, cmAddLabel})
        EXPECT_TRUE(IsAddCommand(c)) << c;
    // No command of the other menus is an Add command.
    for (TMenuItem* sub = SubMenus(); sub != nullptr; sub = sub->Next) {
        if (sub == add || !sub->IsSubMenu())
            continue;
        for (TMenuItem* item = sub->SubMenu->Items; item != nullptr; item = item->Next)
            EXPECT_FALSE(IsAddCommand(item->Command)) << item->Name;
    }
}

TEST_F(ControlKindsTest, EachAddCommandOpensItsDialogAndCancelChangesNothing) {
    for (const TControlKind& k : ControlKinds()) {
        // A label needs a selected control first (its own tests).
        if (k.AddCommand == 0 || k.Dialog == nullptr || k.AddCommand == cmAddLabel)
            continue;
        SCOPED_TRACE(std::string(k.Name));
        std::string title = "Add/Edit " + k.Dialog->Kind;
        app.RunSteps({
            [&] { app.Post(k.AddCommand); },
            [&] {
                EXPECT_TRUE(term.Contains(title)) << term.Screen();
                term.PushKey(kbEsc);
            },
        });
        EXPECT_FALSE(term.Contains(title));
        EXPECT_EQ(Design().ProtoDialog()->First(), Design().ProtoDialog()->Background);
        EXPECT_FALSE(Design().DesignModified());
    }
}

}  // namespace
