// Operations|Write resource file on the real application: the command stays
// disabled in the menu but writes when it arrives; the file name with its
// default extension, the key dialog as laid out, the stops (no controls,
// cancelled dialogs, an empty key) and "Resource file error".
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <typeinfo>

#include "kestrel/commands.h"
#include "kestrel/design_state.h"
#include "kestrel/proto_background.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/resource_writer.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/input_line.h"
#include "tv/msgbox.h"
#include "writer_fixture.h"

namespace fs = std::filesystem;

namespace {

class WriteResourceCommand : public WriterTest {
protected:
    WriteResourceCommand() { AddStaticText(TRect(2, 2, 12, 3), "~H~ello"); }
    // The steps of one run: the command, the file name typed into the file
    // dialog, the key typed into the key dialog (each confirmed with Enter).
    std::vector<std::function<void()>> Run(const std::string& name, const std::string& key) {
        return {
            [this] { app.Post(cmWriteResource); },
            [this, name] {
                EXPECT_TRUE(term.Contains("Save resource as")) << term.Screen();
                term.PushKey(kbCtrlY);
                term.PushText(name);
                term.PushKey(kbEnter);
            },
            [this, key] {
                EXPECT_TRUE(term.Contains("Resource key string")) << term.Screen();
                term.PushText(key);
                term.PushKey(kbEnter);
            },
        };
    }
};

}  // namespace

TEST_F(WriteResourceCommand, WritesTheDesignUnderTheTypedKeyWhileTheMenuItemStaysDisabled) {
    EXPECT_FALSE(TView::CommandEnabled(cmWriteResource));
    auto steps = Run(dir.File("dialogs"), "Greeting");
    steps.push_back([] {});
    app.RunSteps(steps);
    const std::string file = dir.File("dialogs.REZ");
    EXPECT_EQ(KeysOf(file), std::vector<std::string>{"Greeting"});
    auto d = LoadDialog(file, "Greeting");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Title, Design().ProtoDialog()->Title);
    EXPECT_FALSE(Design().DesignModified());
    EXPECT_FALSE(TView::CommandEnabled(cmWriteResource));
}

TEST_F(WriteResourceCommand, StopsWithoutWriting) {
    struct Case {
        const char* what;
        std::vector<std::function<void()>> steps;
    };
    Case cases[] = {
        {"file dialog cancelled",
         {[this] { app.Post(cmWriteResource); },
          [this] {
              ASSERT_TRUE(term.Contains("Save resource as"));
              term.PushKey(kbEsc);
          },
          [this] { EXPECT_FALSE(term.Contains("Resource key string")); }}},
        {"key dialog cancelled", Run(dir.File("none"), "")},
        {"empty key", Run(dir.File("none"), "")},
    };
    cases[1].steps.back() = [this] {
        ASSERT_TRUE(term.Contains("Resource key string"));
        term.PushText("Key");
        term.PushKey(kbEsc);
    };
    for (Case& c : cases) {
        c.steps.push_back([this] { EXPECT_FALSE(term.Contains("Resource file error")); });
        app.RunSteps(c.steps);
        EXPECT_FALSE(fs::exists(dir.File("none.REZ"))) << c.what;
    }
}

TEST_F(WriteResourceCommand, ADesignWithoutControlsAsksNothing) {
    TProtoDialog* d = Design().ProtoDialog();
    TView* text = d->First();
    d->Delete(text);
    delete text;
    ASSERT_EQ(d->First(), static_cast<TView*>(d->Background));
    app.RunSteps({
        [this] { app.Post(cmWriteResource); },
        [this] { EXPECT_FALSE(term.Contains("Save resource as")) << term.Screen(); },
    });
}

// A damaged resource file cannot take the dialog: the error is shown, and
// the old file survives in its backup.
TEST_F(WriteResourceCommand, ADamagedResourceFileIsAResourceFileError) {
    const std::string file = dir.File("damaged.REZ");
    const std::vector<uint8_t> damaged = {'F', 'B', 'P', 'R', 0xFF, 0xFF, 0, 0, 12, 0, 0, 0};
    WriteFileBytes(file, damaged);
    auto steps = Run(file, "Key");
    steps.push_back([this] {
        EXPECT_TRUE(term.Contains("Resource file error")) << term.Screen();
        term.PushKey(kbEnter);
    });
    steps.push_back([this] { EXPECT_FALSE(term.Contains("Resource file error")); });
    app.RunSteps(steps);
    EXPECT_EQ(ReadFileBytes(file), damaged) << "the old file stays as it was";
    EXPECT_FALSE(std::filesystem::exists(dir.File("damaged.BKP")));
}

// The design kept as "g.BKP" and an existing "g.REZ": the backup of g.REZ
// would be the design's own file. Nothing moves and nothing is written.
TEST_F(WriteResourceCommand, ABackupThatWouldBeTheDesignsFileIsAnError) {
    const std::string design = dir.File("g.BKP");
    const std::string target = dir.File("g.REZ");
    const std::vector<uint8_t> designBytes = {'d', 'e', 's', 'i', 'g', 'n'};
    const std::vector<uint8_t> targetBytes = {'o', 'l', 'd'};
    WriteFileBytes(design, designBytes);
    WriteFileBytes(target, targetBytes);
    Design().SetDesignFileName(design);
    auto steps = Run(target, "Key");
    steps.push_back([this] {
        EXPECT_TRUE(term.Contains("Resource file error")) << term.Screen();
        term.PushKey(kbEnter);
    });
    app.RunSteps(steps);
    EXPECT_EQ(ReadFileBytes(design), designBytes);
    EXPECT_EQ(ReadFileBytes(target), targetBytes);
}

TEST_F(WriteResourceCommand, TheKeyDialogAsLaidOut) {
    std::unique_ptr<TDialog> d(ResourceKeyDialog());
    EXPECT_EQ(d->Title, "Resource key string");
    EXPECT_EQ(d->GetBounds(), TRect(21, 8, 55, 16));
    std::vector<TView*> views;
    for (TView* v = d->Last->Prev(); v != d->Last; v = v->Prev())
        views.push_back(v);  // back to front, the frame left out
    ASSERT_EQ(views.size(), 2u) << "no label, no Cancel button";
    auto* line = dynamic_cast<TInputLine*>(views[0]);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetBounds(), TRect(4, 3, 30, 4));
    EXPECT_EQ(line->MaxLen, 24);
    auto* ok = dynamic_cast<TButton*>(views[1]);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetBounds(), TRect(13, 5, 19, 7));
    EXPECT_EQ(ok->Title, "OK");
    EXPECT_EQ(ok->Command, cmOK);
    EXPECT_EQ(ok->Flags, bfDefault);
    EXPECT_EQ(d->Current, line) << "the key has the focus";
    EXPECT_EQ(d->DataSize(), 25u) << "a length byte and up to 24 characters";
}
