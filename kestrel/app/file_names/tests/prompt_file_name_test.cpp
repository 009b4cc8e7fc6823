// PromptFileName on a running application: the dialog it shows, the name it
// hands back, and its three policies for a file that exists.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "file_contents.h"
#include "kestrel/file_names.h"
#include "scripted_app.h"
#include "temp_tree.h"
#include "tv/fake_terminal.h"

namespace {

// Runs PromptFileName inside a scripted application on a fake terminal and checks the dialog, the
// returned flag and the name left behind. Each test queues its calls and keys first, and nothing
// happens until the application runs, so results are read only after that. A callback queued
// behind the prompt executes while its dialog is still open, which is how the screen is inspected.
// Files live in a temporary tree, so a test can also show that the prompt left existing ones
// alone.
class Prompt : public ::testing::Test {
protected:
    Prompt() {
        unsetenv("KESTREL_LOW_MEMORY");
        term.Install();
        app = new TScripted<TApplication>();
        app->InitViews();
    }
    ~Prompt() override {
        // Cleared again here because the low-memory test sets it, and the environment outlives the
        // fixture.
        unsetenv("KESTREL_LOW_MEMORY");
        delete app;
        InstallHost(nullptr, nullptr, nullptr);
    }
    // Runs the prompt, types `typed` into its name field (nothing when empty)
    // and then sends the keys; returns the prompt's result.
    std::optional<bool> Run(TPromptPolicy policy, const std::string& typed,
                            std::initializer_list<uint16_t> keys) {
        // Starts empty, so a prompt that never returned compares unequal to both true and false.
        std::optional<bool> result;
        app->Do([&] { result = PromptFileName("DLG", "Save as", policy, 100, name); });
        if (!typed.empty()) {
            // Ctrl-Y empties the field first; otherwise the typed text would join the wildcard
            // already there.
            app->Key(kbCtrlY);
            app->Text(typed);
        }
        for (uint16_t k : keys) app->Key(k);
        app->Command(cmQuit);
        app->Run();
        EXPECT_FALSE(app->RanDry);
        return result;
    }
    FakeTerminal term;
    TScripted<TApplication>* app;
    TempTree tree;
    // A sentinel: finding it afterwards shows that the prompt did not assign the name.
    std::string name = "untouched";
};

TEST_F(Prompt, ShowsTheTitleAndTheWildcardOfTheExtension) {
    int titleRow = -1, labelRow = -1, fieldRow = -1;
    app->Do([&] { PromptFileName("SRC", "Save source code as", pmPlain, 101, name); });
    app->Do([&] {
        titleRow = app->FindRow("Save source code as");
        labelRow = app->FindRow("Name");
        fieldRow = app->FindRow("*.SRC");
    });
    app->Key(kbEsc);
    app->Command(cmQuit);
    app->Run();
    EXPECT_GE(titleRow, 0);
    EXPECT_GT(labelRow, titleRow);
    EXPECT_EQ(fieldRow, labelRow + 1) << "the name field under its label";
}

TEST_F(Prompt, CancelLeavesTheNameUntouched) {
    EXPECT_EQ(Run(pmBackup, tree.Path("A"), {kbEsc}), false);
    EXPECT_EQ(name, "untouched");
}

TEST_F(Prompt, AConfirmedNameIsFullyQualifiedWithTheDefaultExtension) {
    {
        // The relative name is resolved while the prompt runs, so the directory must stay changed
        // until Run returns.
        ScopedCwd cwd(tree.Root());
        EXPECT_EQ(Run(pmPlain, "  new ", {kbEnter}), true);
    }
    // Blanks are trimmed, the extension is added and the directory put in front: "  new " becomes
    // new.DLG under the tree's root.
    EXPECT_EQ(name, tree.Path("new.DLG"));
    EXPECT_FALSE(FileExists(name)) << "the prompt writes nothing";
}

// The backup is the write's to make, once its new file is complete: a save
// that fails after the prompt must find the old file where it was.
TEST_F(Prompt, BackupPolicyLeavesAnExistingFileToTheWrite) {
    tree.File("A.DLG", "previous");
    tree.File("A.BKP", "oldest");
    // The typed name has no extension, so it meets the existing A.DLG only once the default one is
    // applied.
    EXPECT_EQ(Run(pmBackup, tree.Path("A"), {kbEnter}), true);
    EXPECT_EQ(name, tree.Path("A.DLG"));
    EXPECT_EQ(ReadAll(tree.Path("A.DLG")), "previous");
    EXPECT_EQ(ReadAll(tree.Path("A.BKP")), "oldest");
}

TEST_F(Prompt, PlainPolicyLeavesAnExistingFileToTheCaller) {
    tree.File("A.DLG", "previous");
    EXPECT_EQ(Run(pmPlain, tree.Path("A.DLG"), {kbEnter}), true);
    EXPECT_EQ(ReadAll(tree.Path("A.DLG")), "previous");
    EXPECT_FALSE(FileExists(tree.Path("A.BKP")));
}

TEST_F(Prompt, OverwriteQuestionOnlyYesGoesOn) {
    tree.File("A.DLG", "previous");
    struct Case {
        const char* what;
        uint16_t answer;
        bool result;
    } cases[] = {{"Yes", 'y', true}, {"No", 'n', false}, {"Escape", kbEsc, false}};
    for (const Case& c : cases) {
        // All cases share one application and one name; without the reset, a name from the
        // previous case could satisfy the check below.
        name = "untouched";
        std::string question;
        std::optional<bool> result;
        app->Do([&] { result = PromptFileName("DLG", "Save as", pmAskOverwrite, 100, name); });
        app->Key(kbCtrlY);
        app->Text(tree.Path("A"));
        app->Key(kbEnter);
        // Copies the row while the question is on screen; if it never appears, the string stays
        // empty and the search below fails.
        app->Do([&] {
            int row = app->FindRow("exists--Overwrite?");
            if (row >= 0)
                question = app->Row(row);
        });
        app->Key(c.answer);
        app->Command(cmQuit);
        app->Run();
        EXPECT_FALSE(app->RanDry) << c.what;
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_NE(question.find("exists--Overwrite?"), std::string::npos) << c.what;
        // Unlike cancelling the file dialog, refusing the overwrite still changes the name, so a
        // caller cannot take false to mean it is unchanged.
        EXPECT_EQ(name, tree.Path("A.DLG")) << c.what << ": the new name is kept";
        EXPECT_EQ(ReadAll(tree.Path("A.DLG")), "previous") << c.what;
        EXPECT_FALSE(FileExists(tree.Path("A.BKP"))) << c.what;
    }
}

TEST_F(Prompt, LowMemoryShowsTheMessageAndRunsNoDialog) {
    // Set after the fixture has built the application, so only the prompt meets the shortage.
    setenv("KESTREL_LOW_MEMORY", "1", 1);
    bool shown = false;
    std::optional<bool> result;
    app->Do([&] { result = PromptFileName("DLG", "Save as", pmBackup, 100, name); });
    app->Do([&] {
        shown = app->FindRow("Insufficient memory") >= 0;
        EXPECT_LT(app->FindRow("Save as"), 0);
    });
    // Dismisses the message box, so that the prompt can return before the quit command.
    app->Key(kbEnter);
    app->Command(cmQuit);
    app->Run();
    EXPECT_TRUE(shown);
    EXPECT_EQ(result, false);
    EXPECT_EQ(name, "untouched");
}

}  // namespace
