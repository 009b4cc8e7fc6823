// The whole way from a design to a running dialog, in a real terminal (tmux,
// 80x25): a static text added in kestrel and the design saved with F2;
// dlg2rez puts the design into a resource file under a key; run_dialog runs
// the dialog from there and shows the text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "design_e2e_fixture.h"
#include "temp_dir.h"
#include "tmux_session.h"

namespace {

using kf::e2e::TmuxSession;

std::vector<std::string> Shell(const std::string& dir, const std::string& command) {
    return {"sh", "-c", "cd '" + dir + "' && " + command + "; echo \"exit status $?\"; sleep 60"};
}

// Adds a static text with kestrel, saves the design as greeting.DLG in dir
// and ends the program.
void SaveDesignWithKestrel(const TempDir& dir, const std::string& text) {
    TmuxSession s(Shell(dir.File(""), KESTREL_PATH));
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForText("Sketchpad")) << s.Capture();
    ASSERT_NO_FATAL_FAILURE(AddStaticText(s, text));
    s.SendKeys({"F2"});
    ASSERT_NO_FATAL_FAILURE(TypeName(s, "Save as", "greeting"));
    // Saved: the program ends without asking.
    s.SendKeys({"M-x"});
    ASSERT_TRUE(s.WaitForText("exit status 0")) << s.Capture();
}

}  // namespace

TEST(DesignToDialogE2E, SavedDesignWrittenAsResourceRunsFromItsKey) {
    TempDir dir;
    const std::string folder = dir.File("");
    ASSERT_NO_FATAL_FAILURE(SaveDesignWithKestrel(dir, "Hello from a resource"));
    const std::string convert = std::string(DLG2REZ_PATH) + " '" + dir.File("greeting.DLG") +
                                "' '" + dir.File("dialogs.rez") + "' Greeting";
    ASSERT_EQ(std::system(convert.c_str()), 0) << convert;

    TmuxSession s(Shell(folder, std::string(RUN_DIALOG_PATH) + " -f dialogs.rez Greeting"));
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForText("Hello from a resource")) << s.Capture();
    EXPECT_TRUE(s.WaitForText("Sketchpad")) << s.Capture();
    s.SendKeys({"Escape"});
    ASSERT_TRUE(s.WaitForText("exit status 0")) << s.Capture();
    EXPECT_TRUE(s.WaitForText("ended with Cancel")) << s.Capture();
    EXPECT_TRUE(s.WaitForText("data record: 0 bytes")) << s.Capture();
}

// A program carries its dialog behind its own image: a copy of run_dialog
// gets the design written into it and runs it without -f.
TEST(DesignToDialogE2E, AProgramCarriesTheDialogItWasGiven) {
    TempDir dir;
    const std::string program = dir.File("order");
    const std::vector<uint8_t> image = ReadFileBytes(RUN_DIALOG_PATH);
    WriteFileBytes(program, image);
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    ASSERT_NO_FATAL_FAILURE(SaveDesignWithKestrel(dir, "Carried along"));
    const std::string design = dir.File("greeting.DLG");
    const std::string convert =
        std::string(DLG2REZ_PATH) + " '" + design + "' '" + program + "' Sample";
    ASSERT_EQ(std::system(convert.c_str()), 0) << convert;
    EXPECT_EQ(ReadFileBytes(program + ".BKP"), image);

    TmuxSession s(Shell(dir.File(""), "./order Sample"));
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForText("Carried along")) << s.Capture();
    s.SendKeys({"Escape"});
    ASSERT_TRUE(s.WaitForText("exit status 0")) << s.Capture();
    EXPECT_TRUE(s.WaitForText("ended with Cancel")) << s.Capture();
}

// A design kept as "greeting.BKP" and an existing "greeting.REZ": its
// backup would be the design itself. dlg2rez refuses and both files stay.
TEST(DesignToDialogE2E, ABackupThatWouldBeTheDesignIsRefused) {
    TempDir dir;
    ASSERT_NO_FATAL_FAILURE(SaveDesignWithKestrel(dir, "Kept"));
    const std::string design = dir.File("greeting.BKP");
    std::filesystem::rename(dir.File("greeting.DLG"), design);
    const std::vector<uint8_t> designBytes = ReadFileBytes(design);
    const std::string target = dir.File("greeting.REZ");
    const std::vector<uint8_t> old = {'o', 'l', 'd'};
    WriteFileBytes(target, old);
    const std::string convert =
        std::string(DLG2REZ_PATH) + " '" + design + "' '" + target + "' Key 2>/dev/null";
    EXPECT_NE(std::system(convert.c_str()), 0) << convert;
    EXPECT_EQ(ReadFileBytes(design), designBytes);
    EXPECT_EQ(ReadFileBytes(target), old);
}
