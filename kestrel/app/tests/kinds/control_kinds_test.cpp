// The table of control kinds as the program reads it: every row's Add command
// reaches its kind through the application's own routing, its stream type is
// registered for its class, and its property dialog fills its record exactly.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "design_app.h"
#include "kestrel/commands.h"
#include "kestrel/control_kinds.h"
#include "kestrel/prop_dialog_builder.h"
#include "kestrel/prop_field_list.h"
#include "kestrel/proto_background.h"
#include "kestrel/proto_dialog.h"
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
    std::set<int> positions;
    for (const TControlKind& k : ControlKinds()) {
        SCOPED_TRACE(std::string(k.Name));
        EXPECT_TRUE(types.insert(k.StreamType).second) << "stream type used twice";
        EXPECT_TRUE(positions.insert(k.RegistrationPosition).second) << "position used twice";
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
        EXPECT_EQ(Design().ProtoDialog->First(), Design().ProtoDialog->Background);
        EXPECT_FALSE(Design().DesignModified());
    }
}

}  // namespace
