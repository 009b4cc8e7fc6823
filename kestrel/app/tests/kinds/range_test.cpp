// Out-of-range numbers in the property dialogs of buttons and input lines
// stay inside their dialogs: the field refuses them with its range message
// on OK, and after the message the dialog is still open with nothing added.
#include <string>
#include <vector>

#include "kind_test.h"

namespace {

class RangeTest : public TKindTest {};

TEST_F(RangeTest, OutOfRangeNumbersAreRefusedInTheDialog) {
    struct Case {
        uint16_t command;
        const char* dialog;
        int tabs;  // to the field, from the first
        const char* typed;
        const char* message;
    } cases[] = {
        {cmAddButton, "Add/Edit Button", 1, "27", "Value not within range 0 to 26"},
        {cmAddButton, "Add/Edit Button", 3, "65536", "Value not within range 0 to 65535"},
        {cmAddButton, "Add/Edit Button", 5, "99999", "Value not within range 0 to 65535"},
        {cmAddInputLine, "Add/Edit Inputline", 0, "0", "Value not within range 1 to 255"},
        {cmAddInputLine, "Add/Edit Inputline", 1, "256", "Value not within range 1 to 255"},
        {cmAddInputLine, "Add/Edit Inputline", 2, "70000", "Value not within range 0 to 65535"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.typed);
        app.RunSteps({
            [&] {
                app.Post(c.command);
                for (int i = 0; i < c.tabs; ++i) term.PushKey(kbTab);
                term.PushKey(kbCtrlY);
                term.PushText(c.typed);
                term.PushKey(kbEnter);
            },
            [&] {
                EXPECT_TRUE(term.Contains(c.message)) << term.Screen();
                term.PushKey(kbEnter);
            },
            [&] {
                EXPECT_TRUE(term.Contains(c.dialog));
                EXPECT_FALSE(term.Contains(c.message));
                term.PushKey(kbEsc);
            },
        });
        EXPECT_EQ(Design().ProtoDialog()->First(), Design().ProtoDialog()->Background);
        EXPECT_FALSE(Design().DesignModified());
    }
}

}  // namespace
