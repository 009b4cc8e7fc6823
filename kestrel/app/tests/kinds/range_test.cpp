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
        int tabs;  // to the field, from the first
        const char* dialog;
        const char* typed;
        const char* message;
    } cases[] = {
        {cmAddButton, 1, "Add/Edit Button", "27", "Value not within range 0 to 26"},
        {cmAddButton, 3, "Add/Edit Button", "65536", "Value not within range 0 to 65535"},
        {cmAddButton, 5, "Add/Edit Button", "99999", "Value not within range 0 to 65535"},
        {cmAddInputLine, 0, "Add/Edit Inputline", "0", "Value not within range 1 to 255"},
        {cmAddInputLine, 1, "Add/Edit Inputline", "256", "Value not within range 1 to 255"},
        {cmAddInputLine, 2, "Add/Edit Inputline", "70000", "Value not within range 0 to 65535"},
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
