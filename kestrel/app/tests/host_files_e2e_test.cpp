// kestrel and the host's files in a real terminal (tmux, 80x25): names in
// UTF-8, names that are not, and saving into a directory of a non-ASCII name;
// saving on a full disk.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "design_e2e_fixture.h"
#include "file_contents.h"
#include "kf/small_disk.h"

namespace {

namespace fs = std::filesystem;
using kf::e2e::TmuxSession;

// The designer in its own temporary directory (the fixture of the design tests).
class HostFilesE2E : public DesignE2E {};

TEST_F(HostFilesE2E, SaveAsAndOpenNonAsciiNamesInANonAsciiDirectory) {
    const std::string sub = dir + "/d\xC3\xAFr";  // dïr
    fs::create_directory(sub);
    {
        TmuxSession s(Command());
        ASSERT_TRUE(s.Started());
        ASSERT_TRUE(s.WaitForRowText(1, " Sketchpad ")) << s.Capture();
        AddStaticText(s, "Hello");
        s.SendKeys({"F2"});
        TypeName(s, "Save as", "d\xC3\xAFr/l\xC3\xB6gin");  // dïr/lögin
        ASSERT_TRUE(WaitForFile(sub + "/l\xC3\xB6gin.DLG")) << s.Capture();
        s.SendKeys({"M-x"});
        ASSERT_TRUE(s.WaitForText("exit status 0")) << s.Capture();
    }
    EXPECT_EQ(ReadAll(sub + "/l\xC3\xB6gin.DLG").substr(0, 4), "\xCD\xAB\x34\x12");
    // A name that is not UTF-8 beside it, holding a design of its own.
    std::string other = ReadAll(sub + "/l\xC3\xB6gin.DLG");
    const std::size_t at = other.find("Hello");
    ASSERT_NE(at, std::string::npos);
    other.replace(at, 5, "Other");
    WriteAll(sub + "/bad\xFF.DLG", other);

    TmuxSession s(Command());
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForRowText(1, " Sketchpad ")) << s.Capture();
    const auto openIn = [&] {
        s.SendKeys({"F3"});
        ASSERT_TRUE(s.WaitForText("Open a file")) << s.Capture();
        s.SendKeys({"C-y"});
        s.SendText(sub);
        s.SendKeys({"Enter"});
    };
    openIn();
    // Listed in byte order: the name that is not UTF-8 shows a '?'.
    ASSERT_TRUE(s.WaitForText("l\xC3\xB6gin.DLG")) << s.Capture();
    ASSERT_TRUE(s.WaitForText("bad?.DLG")) << s.Capture();
    const auto pick = [&](const std::vector<std::string>& keys, const std::string& shown) {
        s.SendKeys(keys);
        ASSERT_TRUE(s.WaitForRowText(s.RowOf("Name") + 1, shown)) << s.Capture();
        s.SendKeys({"Enter"});
    };
    pick({"Tab", "Down", "Up"}, "bad?.DLG");
    ASSERT_TRUE(s.WaitForTextGone("Open a file")) << s.Capture();
    ASSERT_TRUE(s.WaitForText("Other")) << s.Capture();

    openIn();
    ASSERT_TRUE(s.WaitForText("l\xC3\xB6gin.DLG")) << s.Capture();
    pick({"Tab", "Down"}, "l\xC3\xB6gin.DLG");
    ASSERT_TRUE(s.WaitForTextGone("Open a file")) << s.Capture();
    ASSERT_TRUE(s.WaitForText("Hello")) << s.Capture();
    s.SendKeys({"M-x"});
    ASSERT_TRUE(s.WaitForText("exit status 0")) << s.Capture();
}

// The disk is full: F2 fails twice with the message, and the design file and
// its backup stay byte for byte; a new name leaves no file. With room again
// the save goes through.
TEST_F(HostFilesE2E, SavingTwiceOnAFullDiskKeepsTheFileAndItsBackup) {
    kf::test::TSmallDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why();
    const std::string& root = disk.Root();
    TmuxSession s(
        {"sh", "-c", "cd \"$1\" && \"$0\"; echo \"exit status $?\"; sleep 60", KESTREL_PATH, root});
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForRowText(1, " Sketchpad ")) << s.Capture();
    AddStaticText(s, "One");
    s.SendKeys({"F2"});
    TypeName(s, "Save as", "f");
    ASSERT_TRUE(WaitForFile(root + "f.DLG"));
    AddStaticText(s, "Two");
    const std::string backup = ReadAll(root + "f.DLG");
    s.SendKeys({"F2"});
    ASSERT_TRUE(WaitForFile(root + "f.BKP"));
    ASSERT_EQ(ReadAll(root + "f.BKP"), backup);
    const std::string design = ReadAll(root + "f.DLG");
    ASSERT_GT(design.size(), backup.size());

    ASSERT_TRUE(disk.Fill());
    const auto entries = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(root)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = entries();
    AddStaticText(s, "Three");
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        s.SendKeys({"F2"});
        ASSERT_TRUE(s.WaitForText("Error writing stream")) << s.Capture();
        s.SendKeys({"Enter"});
        ASSERT_TRUE(s.WaitForTextGone("Error writing stream")) << s.Capture();
        EXPECT_EQ(ReadAll(root + "f.DLG"), design);
        EXPECT_EQ(ReadAll(root + "f.BKP"), backup);
        EXPECT_EQ(entries(), before);
    }
    // With room again the save goes through, the old file becoming the backup.
    fs::remove(root + ".filler");
    s.SendKeys({"F2"});
    const auto waitFor = [](const std::function<bool()>& done) {
        for (int waited = 0; !done() && waited < kf::e2e::kTimeoutMs; waited += 20)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return done();
    };
    EXPECT_TRUE(waitFor([&] { return ReadAll(root + "f.BKP") == design; }));
    EXPECT_NE(ReadAll(root + "f.DLG").find("Three"), std::string::npos);

    // A new name on a full disk leaves no file of that name.
    ASSERT_TRUE(disk.Fill());
    const std::vector<std::string> full = entries();
    AddStaticText(s, "Four");
    s.SendKeys({"M-f"});
    ASSERT_TRUE(s.WaitForText("Save As")) << s.Capture();
    s.SendKeys({"a"});
    TypeName(s, "Save as", "new");
    ASSERT_TRUE(s.WaitForText("Error writing stream")) << s.Capture();
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForTextGone("Error writing stream")) << s.Capture();
    EXPECT_EQ(entries(), full) << "no file of the new name";
    fs::remove(root + ".filler");
    s.SendKeys({"F2"});
    EXPECT_TRUE(
        waitFor([&] { return ReadAll(root + "new.DLG").find("Four") != std::string::npos; }));
    s.SendKeys({"M-x"});
    ASSERT_TRUE(s.WaitForText("exit status 0")) << s.Capture();
}

// A name typed without its extension finds the file whose extension differs
// only in case: Options|Load Help ctx file reads "junk.h" for "junk", and
// F3 loads "login.dlg" for "login".
TEST_F(HostFilesE2E, ANameWithoutItsExtensionFindsALowerCaseOne) {
    WriteAll(dir + "/junk.h", "hcJunk = 1000,\n");
    {
        TmuxSession s(Command());
        ASSERT_TRUE(s.Started());
        ASSERT_TRUE(s.WaitForRowText(1, " Sketchpad ")) << s.Capture();
        AddStaticText(s, "Hello");
        s.SendKeys({"F2"});
        TypeName(s, "Save as", "saved");
        ASSERT_TRUE(WaitForFile(dir + "/saved.DLG"));
        s.SendKeys({"M-x"});
        ASSERT_TRUE(s.WaitForText("exit status 0")) << s.Capture();
    }
    fs::rename(dir + "/saved.DLG", dir + "/login.dlg");
    TmuxSession s(Command());
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForRowText(1, " Sketchpad ")) << s.Capture();
    s.SendKeys({"M-o"});
    ASSERT_TRUE(s.WaitForText("Load Help ctx file")) << s.Capture();
    s.SendKeys({"h"});
    TypeName(s, "Open a file", "junk");
    EXPECT_EQ(s.Capture().find("Can't find"), std::string::npos) << s.Capture();
    s.SendKeys({"F3"});
    TypeName(s, "Open a file", "login");
    ASSERT_TRUE(s.WaitForText("Hello")) << s.Capture();
    EXPECT_EQ(s.Capture().find("New File"), std::string::npos) << s.Capture();
    s.SendKeys({"M-x"});
    ASSERT_TRUE(s.WaitForText("exit status 0")) << s.Capture();
}

// Ctrl-Z from a job-control shell: kestrel stops with the terminal given
// back, and fg shows the design again as it was.
TEST_F(HostFilesE2E, CtrlZStopsAndFgRedraws) {
    TmuxSession s({"env", "PS1=kf$ ", "sh"});
    ASSERT_TRUE(s.Started());
    ASSERT_TRUE(s.WaitForText("kf$")) << s.Capture();
    s.SendText("cd '" + dir + "' && " + KESTREL_PATH);
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForRowText(1, " Sketchpad ")) << s.Capture();
    AddStaticText(s, "Kept");
    const std::vector<std::string> before = s.Lines();
    s.SendKeys({"C-z"});
    ASSERT_TRUE(s.WaitForText("Stopped")) << s.Capture();
    EXPECT_EQ(s.Format("#{alternate_on}"), "0");
    s.SendText("fg");
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForRowText(1, " Sketchpad ")) << s.Capture();
    ASSERT_TRUE(s.WaitForText("Kept")) << s.Capture();
    ExpectSameScreen(s.Lines(), before);
    s.SendKeys({"M-x"});
    ASSERT_TRUE(s.WaitForText("Save changes")) << s.Capture();
    s.SendKeys({"n"});
    ASSERT_TRUE(s.WaitForText("kf$")) << s.Capture();
}

}  // namespace
