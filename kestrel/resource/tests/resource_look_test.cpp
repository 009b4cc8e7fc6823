// The dialog read back from the resource file with the framework's classes
// only draws cell for cell as the dialog under design does in Try mode: same
// bounds, frame, title, texts and colours. A new kind is checked by adding
// its controls to the design here.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kestrel/design_state.h"
#include "kestrel/plain_copy.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/proto_static_text.h"
#include "kestrel/resource_output.h"
#include "tv/dialog.h"
#include "tv/drivers.h"
#include "tv/program.h"
#include "writer_fixture.h"

namespace {

using ResourceLook = WriterTest;

// The cells of r on the screen, row by row.
std::vector<TScreenCell> CellsOf(const FakeTerminal& term, const TRect& r) {
    std::vector<TScreenCell> cells;
    for (int y = r.A.Y; y < r.B.Y; ++y)
        for (int x = r.A.X; x < r.B.X; ++x) cells.push_back(term.Cell(x, y));
    return cells;
}

}  // namespace

// With no control selected before the trial, and with one selected: a
// selected static text shows no highlight while the dialog is tried.
TEST_F(ResourceLook, TheLoadedDialogDrawsAsTheDesignTried) {
    TProtoDialog* d = Design().ProtoDialog();
    d->Locate(TRect(6, 3, 58, 19));
    d->Title = "Look";
    TProtoStaticText* name = AddStaticText(TRect(2, 2, 12, 3), "~N~ame:");
    TProtoStaticText* wrapped =
        AddStaticText(TRect(2, 4, 12, 7), "a text wrapped over three lines");
    TProtoStaticText* centred = AddStaticText(TRect(20, 2, 45, 3),
                                              "\x03"
                                              "centred");
    const std::string file = dir.File("look.rez");
    {
        std::unique_ptr<TDialog> plain(MakePlainCopy(*d));
        ASSERT_TRUE(PutResource({file, file + ".BKP", false}, "Look", *plain));
    }
    std::unique_ptr<TDialog> loaded = LoadDialog(file, "Look");
    ASSERT_NE(loaded, nullptr);
    // The dialog in screen coordinates: the desktop starts on row 1.
    TRect onScreen = d->GetBounds();
    onScreen.Move(0, 1);

    for (TView* selected : {static_cast<TView*>(nullptr), static_cast<TView*>(name),
                            static_cast<TView*>(wrapped), static_cast<TView*>(centred)}) {
        SCOPED_TRACE(selected == nullptr ? -1 : d->IndexOf(selected));
        d->SetCurrent(selected, TSelectMode::normalSelect);
        std::vector<TScreenCell> tried, shown;
        app.RunSteps({
            [&] { term.PushKey(kbF9); },
            [&] {
                ASSERT_TRUE(Design().TryMode());
                tried = CellsOf(term, onScreen);
                term.PushKey(kbEsc);
            },
            [&] {
                ASSERT_FALSE(Design().TryMode());
                EXPECT_EQ(d->Current, selected) << "the selection comes back";
                TProgram::DeskTop->Insert(loaded.get());
            },
            [&] {
                shown = CellsOf(term, onScreen);
                TProgram::DeskTop->Delete(loaded.get());
            },
        });
        EXPECT_EQ(loaded->GetBounds(), d->GetBounds());
        ASSERT_EQ(tried.size(), shown.size());
        for (size_t i = 0; i < tried.size(); ++i) {
            int x = onScreen.A.X + int(i) % (onScreen.B.X - onScreen.A.X);
            int y = onScreen.A.Y + int(i) / (onScreen.B.X - onScreen.A.X);
            EXPECT_EQ(tried[i], shown[i]) << "cell " << x << "," << y;
        }
    }
}
