// The emergency copy's name and contents, on the real application.
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "kestrel/commands.h"
#include "kestrel/design_file.h"
#include "kestrel/emergency_copy.h"
#include "kestrel/proto_background.h"
#include "kestrel/proto_dialog.h"
#include "temp_tree.h"
#include "tv/dos/files.h"
#include "workbench_fixture.h"

namespace {

// A design without a name gets KESTREL.SAV in the test's directory. Otherwise the extension is
// replaced, and a dot in a directory name does not count as one. The long name would give a path
// of 3 + 250 + 4 = 257 characters, so it falls back to KESTREL.SAV as well.
TEST_F(Workbench, EmergencyCopyNames) {
    App();
    struct Case {
        std::string design;
        std::string copy;
    } cases[] = {
        {"", dir + "/KESTREL.SAV"},
        {"/w/a.DLG", "/w/a.SAV"},
        {"/w.d/noext", "/w.d/noext.SAV"},
        {"/w/" + std::string(250, 'n') + ".DLG", dir + "/KESTREL.SAV"},  // too long
    };
    for (const Case& c : cases) {
        Design().SetDesignFileName(c.design);
        EXPECT_EQ(EmergencyCopyName(), c.copy) << c.design;
    }
    Design().SetDesignFileName({});
}

// Goes from no changes, which gives an empty message and no file, through a copy that reads back,
// to the fallback and the failure message.
TEST_F(Workbench, EmergencyCopyOnlyOfUnsavedChanges) {
    App();
    EXPECT_EQ(SaveEmergencyCopy(), "");
    EXPECT_FALSE(FileExists(dir + "/KESTREL.SAV"));
    MarkDesignModified();
    Design().ProtoDialog()->Title = "Unsaved";
    EXPECT_EQ(SaveEmergencyCopy(),
              "kestrel: the unsaved design was saved to " + dir + "/KESTREL.SAV\n");
    TDesignRead read = ReadDesignFile(dir + "/KESTREL.SAV");
    ASSERT_EQ(read.Result, TDesignReadResult::Ok);
    EXPECT_EQ(read.Dialog->Title, "Unsaved");
    EXPECT_TRUE(Design().DesignModified()) << "a copy is no save";
    // Where the design's own directory is gone, the copy goes to the current one.
    std::remove((dir + "/KESTREL.SAV").c_str());
    Design().SetDesignFileName("/no-such-dir/d.DLG");
    EXPECT_EQ(SaveEmergencyCopy(),
              "kestrel: the unsaved design was saved to " + dir + "/KESTREL.SAV\n");
    // And where neither can be written, it says so.
    chmod(dir.c_str(), 0555);
    // The super-user is not held back by the directory's mode, so the attempt is made as an
    // ordinary user and its outcome comes back as a number.
    int rc = AsOrdinaryUser([&] {
        std::remove((dir + "/KESTREL.SAV").c_str());
        return SaveEmergencyCopy().find("could not be saved") != std::string::npos ? 0 : 1;
    });
    chmod(dir.c_str(), 0700);
    EXPECT_EQ(rc, 0);
    Design().SetDesignFileName({});
    // The flag is cleared so that the application runs to its end without unsaved changes.
    Design().SetDesignModified(false);
    RunToEnd();
}

}  // namespace
