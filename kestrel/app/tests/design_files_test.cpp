// Save, Save As, Load and New on the real application, driven by scripted
// keys: the backups, the question about unsaved changes and its three
// answers, "New File", the switch to 43/50 lines for a tall design, and the
// failures that must leave the design (and the disk) as they were.
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "file_contents.h"
#include "kestrel/commands.h"
#include "kestrel/design_file.h"
#include "kestrel/design_files.h"
#include "kestrel/file_names.h"
#include "kestrel/proto_background.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/proto_static_text.h"
#include "kestrel/source_file.h"
#include "kestrel/source_writer.h"
#include "temp_tree.h"
#include "workbench_fixture.h"

namespace {

int Controls() {
    int n = 0;
    for (TView* v = Design().ProtoDialog()->First(); v != Design().ProtoDialog()->Background;
         v = v->NextView())
        ++n;
    return n;
}

class DesignFiles : public Workbench {
protected:
    using Workbench::Workbench;
    std::string Path(const std::string& rel) const { return dir + "/" + rel; }
    // Add|Static text with the given text, confirmed.
    void AddText(const std::string& text) {
        App().Command(cmAddStaticText);
        App().Key(kbCtrlY);
        App().Text(text);
        App().Key(kbEnter);
    }
    // Types a name into the open file dialog and confirms it.
    void TypeName(const std::string& name) {
        App().Key(kbCtrlY);
        App().Text(name);
        App().Key(kbEnter);
    }
    // Checks at this point of the script that a box shows text.
    void ExpectShown(const std::string& text) {
        App().Do([this, text] { EXPECT_GE(App().FindRow(text), 0) << text; });
    }
    void ExpectNotShown(const std::string& text) {
        App().Do([this, text] { EXPECT_LT(App().FindRow(text), 0) << text; });
    }
    // Saves the design under a fresh name with F2 (the Save as dialog).
    void SaveAsNew(const std::string& name) {
        App().Key(kbF2);
        ExpectShown("Save as");
        TypeName(name);
    }
};

TEST_F(DesignFiles, FirstF2AsksForANameTheSecondMakesTheBackup) {
    TTestWorkbench& app = App();
    AddText("one");
    SaveAsNew("a");
    std::string firstSave;
    app.Do([&] {
        EXPECT_EQ(Design().DesignFileName(), Path("a.DLG"));
        EXPECT_FALSE(Design().DesignModified());
        firstSave = ReadAll(Path("a.DLG"));
        EXPECT_EQ(firstSave.substr(0, 6), std::string("\xCD\xAB\x34\x12\xF4\x01", 6));
    });
    AddText("two");
    app.Key(kbF2);
    ExpectNotShown("Save as");
    app.Do([&] {
        EXPECT_FALSE(Design().DesignModified());
        EXPECT_EQ(ReadAll(Path("a.BKP")), firstSave);
        EXPECT_GT(ReadAll(Path("a.DLG")).size(), firstSave.size());
    });
    RunToEnd();
}

TEST_F(DesignFiles, ABackupFileIsSavedOverWithoutABackup) {
    WriteAll(Path("old.BKP"), "previous");
    TTestWorkbench& app = App();
    app.Do([&] {
        Design().SetDesignFileName(Path("old.BKP"));
        MarkDesignModified();
    });
    app.Key(kbF2);
    app.Do([&] {
        EXPECT_EQ(ReadAll(Path("old.BKP")).substr(0, 4), "\xCD\xAB\x34\x12");
        EXPECT_FALSE(FileExists(Path("old.BKP.BKP")));
        EXPECT_FALSE(Design().DesignModified());
    });
    RunToEnd();
}

TEST_F(DesignFiles, SaveAsTakesTheNewNameAndBacksUpAnExistingFile) {
    WriteAll(Path("b.DLG"), "someone else's");
    TTestWorkbench& app = App();
    AddText("x");
    SaveAsNew("a");
    app.Command(cmSaveAs);
    TypeName("b");
    app.Do([&] {
        EXPECT_EQ(Design().DesignFileName(), Path("b.DLG"));
        EXPECT_EQ(ReadAll(Path("b.BKP")), "someone else's");
        EXPECT_EQ(ReadAll(Path("b.DLG")), ReadAll(Path("a.DLG")));
    });
    // Save As cancelled in its dialog: the name stays.
    app.Command(cmSaveAs);
    app.Key(kbEsc);
    app.Do([&] { EXPECT_EQ(Design().DesignFileName(), Path("b.DLG")); });
    RunToEnd();
}

TEST_F(DesignFiles, AFailedSaveKeepsTheFlagAndTheBackup) {
    mkdir(Path("sub").c_str(), 0755);
    WriteAll(Path("keep.DLG"), "old design");
    struct Case {
        const char* what;
        std::string name;
    } cases[] = {{"a directory", Path("sub")}, {"a full disk", "/dev/full"}};
    TTestWorkbench& app = App();
    AddText("x");
    for (const Case& c : cases) {
        app.Do([&] { Design().SetDesignFileName(c.name); });
        app.Key(kbF2);
        ExpectShown("Error writing stream");
        app.Key(kbEnter);
        app.Do([&] {
            EXPECT_TRUE(Design().DesignModified()) << c.what;
            EXPECT_EQ(Design().DesignFileName(), c.name) << c.what;
        });
    }
    // A name longer than 255 characters is refused, not cut.
    std::string longName = dir;
    while (longName.size() < 260) longName += "/.";
    longName += "/keep.DLG";
    app.Do([&] { Design().SetDesignFileName(longName); });
    app.Key(kbF2);
    ExpectShown("Error writing stream");
    app.Key(kbEnter);
    app.Do([&] {
        EXPECT_EQ(ReadAll(Path("keep.DLG")), "old design");
        EXPECT_FALSE(FileExists(Path("keep.BKP")));
        Design().SetDesignModified(false);
    });
    RunToEnd();
}

TEST_F(DesignFiles, AReadOnlyDirectoryEndsInTheMessageWithTheFileIntact) {
    App();
    const std::string ro = Path("ro");
    mkdir(ro.c_str(), 0755);
    WriteAll(ro + "/d.DLG", "old design");
    chmod(ro.c_str(), 0555);
    chmod(dir.c_str(), 0755);
    // An ordinary user, for whom the directory is read-only.
    int rc = AsOrdinaryUser([&] {
        Design().SetDesignFileName(ro + "/d.DLG");
        MarkDesignModified();
        bool saved = true;
        bool shown = false;
        App().Do([&] { saved = SaveDesign(cmSave); });
        App().Do([&] { shown = App().FindRow("Error writing stream") >= 0; });
        App().Key(kbEnter);
        App().Run();
        if (saved || !shown)
            return 1;
        if (!Design().DesignModified() || ReadAll(ro + "/d.DLG") != "old design")
            return 2;
        return FileExists(ro + "/d.BKP") ? 3 : 0;
    });
    chmod(ro.c_str(), 0755);
    EXPECT_EQ(rc, 0);
}

TEST_F(DesignFiles, TheQuestionNamesTheFileAndIsCutAt100Characters) {
    App();
    Design().SetDesignFileName({});
    EXPECT_EQ(SaveChangesQuestion(), "Save changes?");
    Design().SetDesignFileName("/w/a.DLG");
    EXPECT_EQ(SaveChangesQuestion(), "/w/a.DLG has been modified -- Save changes?");
    Design().SetDesignFileName("/" + std::string(74, 'n') + ".DLG");  // 79 characters
    const std::string full = Design().DesignFileName() + " has been modified -- Save changes?";
    EXPECT_EQ(SaveChangesQuestion(), full.substr(0, 100));
    Design().SetDesignFileName({});
}

// New, Load and Exit with each answer to the question.
TEST_F(DesignFiles, NewWithCancelNoAndYes) {
    TTestWorkbench& app = App();
    AddText("x");
    SaveAsNew("n");
    AddText("y");
    app.Command(cmNew);
    ExpectShown("Save changes?");
    app.Key(kbEsc);
    app.Do([&] {
        EXPECT_EQ(Controls(), 2);
        EXPECT_EQ(Design().DesignFileName(), Path("n.DLG"));
        EXPECT_TRUE(Design().DesignModified());
    });
    app.Command(cmNew);
    app.Key('y');
    app.Do([&] {
        EXPECT_EQ(Controls(), 0);
        EXPECT_TRUE(Design().DesignFileName().empty());
        EXPECT_FALSE(Design().DesignModified());
        EXPECT_TRUE(FileExists(Path("n.BKP"))) << "Yes saved first";
        EXPECT_EQ(Design().ProtoDialog()->ZoomRect, Design().ProtoDialog()->FullRect);
        EXPECT_EQ(Design().ProtoDialog()->Title, "Sketchpad");
    });
    AddText("z");
    app.Command(cmNew);
    ExpectShown("Save changes?");
    app.Key('n');
    app.Do([&] {
        EXPECT_EQ(Controls(), 0);
        EXPECT_FALSE(Design().DesignModified());
    });
    RunToEnd();
}

TEST_F(DesignFiles, YesWithASaveThatDidNotHappenThrowsNothingAway) {
    TTestWorkbench& app = App();
    AddText("x");
    // Untitled: Yes opens the Save as dialog, which is cancelled.
    app.Command(cmNew);
    app.Key('y');
    ExpectShown("Save as");
    app.Key(kbEsc);
    app.Do([&] {
        EXPECT_EQ(Controls(), 1);
        EXPECT_TRUE(Design().DesignModified());
        EXPECT_TRUE(Design().DesignFileName().empty());
    });
    // A save that fails: Exit does not end the program.
    app.Do([&] { Design().SetDesignFileName("/dev/full"); });
    app.Key(kbAltX);
    app.Key('y');
    ExpectShown("Error writing stream");
    app.Key(kbEnter);
    app.Do([&] {
        EXPECT_EQ(Controls(), 1);
        EXPECT_TRUE(Design().DesignModified());
    });
    // Exit with Cancel keeps running too; No ends the program.
    app.Key(kbAltX);
    app.Key(kbEsc);
    app.Do([&] { EXPECT_TRUE(Design().DesignModified()); });
    app.Key(kbAltX);
    app.Key('n');
    app.Run();
    EXPECT_FALSE(app.RanDry);
    EXPECT_TRUE(app.ScriptDone());
}

TEST_F(DesignFiles, LoadWithCancelKeepsAllAndWithYesSavesFirst) {
    TTestWorkbench& app = App();
    AddText("other");
    SaveAsNew("other");
    AddText("mine");
    app.Command(cmSaveAs);
    TypeName("mine");
    AddText("unsaved");
    // Cancel: the design, its name and its flag stay.
    app.Key(kbF3);
    TypeName("other");
    ExpectShown("Save changes?");
    app.Key(kbEsc);
    app.Do([&] {
        EXPECT_EQ(Controls(), 3);
        EXPECT_EQ(Design().DesignFileName(), Path("mine.DLG"));
        EXPECT_TRUE(Design().DesignModified());
    });
    // Yes: the design is saved under its name, then the other one loaded.
    app.Key(kbF3);
    TypeName("other");
    app.Key('y');
    app.Do([&] {
        EXPECT_EQ(Controls(), 1);
        EXPECT_EQ(Design().DesignFileName(), Path("other.DLG"));
        EXPECT_FALSE(Design().DesignModified());
        TDesignRead mine = ReadDesignFile(Path("mine.DLG"));
        ASSERT_EQ(mine.Result, TDesignReadResult::Ok);
        int n = 0;
        for (TView* v = mine.Dialog->First(); v != mine.Dialog->Background; v = v->NextView()) ++n;
        EXPECT_EQ(n, 3) << "the unsaved text was saved before the load";
    });
    RunToEnd();
}

TEST_F(DesignFiles, LoadReplacesTheDesignAndQuittingThenAsksNothing) {
    TTestWorkbench& app = App();
    AddText("saved");
    SaveAsNew("l");
    AddText("unsaved");
    app.Key(kbF3);
    ExpectShown("Open a file");
    TypeName("l");
    ExpectShown("Save changes?");
    app.Key('n');
    app.Do([&] {
        EXPECT_EQ(Controls(), 1);
        auto* t = dynamic_cast<TProtoStaticText*>(Design().ProtoDialog()->First());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Props.Text.Get(), "saved");
        EXPECT_EQ(Design().ProtoDialog()->Owner, TProgram::DeskTop);
        EXPECT_EQ(Design().ProtoDialog()->FullRect, TProgram::DeskTop->GetExtent());
        EXPECT_EQ(Design().DesignFileName(), Path("l.DLG"));
        EXPECT_FALSE(Design().DesignModified());
    });
    app.Key(kbAltX);  // no question
    app.Run();
    EXPECT_FALSE(app.RanDry);
    EXPECT_TRUE(app.ScriptDone());
}

TEST_F(DesignFiles, ANewNameInLoadOffersNewFile) {
    TTestWorkbench& app = App();
    AddText("x");
    SaveAsNew("had");
    // Cancel: nothing changes.
    app.Key(kbF3);
    TypeName("fresh");
    ExpectShown("New File");
    app.Key(kbEsc);
    app.Do([&] {
        EXPECT_EQ(Controls(), 1);
        EXPECT_EQ(Design().DesignFileName(), Path("had.DLG"));
    });
    // OK: the design empties and takes the name; nothing is written.
    app.Key(kbF3);
    TypeName("fresh");
    app.Key(kbEnter);
    app.Do([&] {
        EXPECT_EQ(Controls(), 0);
        EXPECT_EQ(Design().DesignFileName(), Path("fresh.DLG"));
        EXPECT_FALSE(Design().DesignModified());
        EXPECT_FALSE(FileExists(Path("fresh.DLG")));
    });
    RunToEnd();
}

// A file whose name begins with a dot is not listed, but typed by name it is
// the user's file: it loads, and saving over it keeps the previous version.
TEST_F(DesignFiles, AFileNamedWithALeadingDotLoadsAndKeepsItsBackup) {
    TTestWorkbench& app = App();
    AddText("saved");
    SaveAsNew("plain");
    std::string saved;
    app.Do([&] {
        saved = ReadAll(Path("plain.DLG"));
        WriteAll(Path(".hidden.DLG"), saved);
    });
    app.Key(kbF3);
    TypeName(".hidden");
    ExpectNotShown("New File");
    app.Do([&] {
        EXPECT_EQ(Design().DesignFileName(), Path(".hidden.DLG"));
        EXPECT_EQ(Controls(), 1);
    });
    AddText("more");
    app.Key(kbF2);
    app.Do([&] {
        EXPECT_FALSE(Design().DesignModified());
        EXPECT_EQ(ReadAll(Path(".hidden.BKP")), saved);
    });
    RunToEnd();
}

TEST_F(DesignFiles, DamagedFilesLeaveTheDesignItsNameAndItsFlag) {
    TTestWorkbench& app = App();
    AddText("x");
    SaveAsNew("good");
    app.Do([&] {
        const std::string good = ReadAll(Path("good.DLG"));
        ASSERT_GT(good.size(), 20u);
        WriteAll(Path("cut.DLG"), good.substr(0, good.size() - 5));
        WriteAll(Path("other.DLG"), "\x12\x34\xAB\xCD" + good.substr(4));
        WriteAll(Path("tiny.DLG"), "\xCD\xAB");
        WriteAll(Path("empty.DLG"), "");
        WriteAll(Path("signature.DLG"), "\xCD\xAB\x34\x12");
    });
    struct Case {
        const char* file;
        const char* message;
    } cases[] = {
        {"cut", "Error reading file"},
        {"signature", "Error reading file"},
        {"other", "Not a current dialogbox file"},
        {"tiny", "Not a current dialogbox file"},
        {"empty", "Not a current dialogbox file"},
    };
    AddText("y");  // unsaved: the question comes, and No keeps the design on screen
    TProtoDialog* before = nullptr;
    app.Do([&] { before = Design().ProtoDialog(); });
    for (const Case& c : cases) {
        app.Key(kbF3);
        TypeName(c.file);
        app.Key('n');
        ExpectShown(c.message);
        app.Key(kbEnter);
        app.Do([&, c] {
            EXPECT_EQ(Design().ProtoDialog(), before) << c.file;
            EXPECT_EQ(Controls(), 2) << c.file;
            EXPECT_EQ(Design().DesignFileName(), Path("good.DLG")) << c.file;
            EXPECT_TRUE(Design().DesignModified()) << c.file;
            EXPECT_LT(App().FindRow("Error"), 0) << c.file << ": one message";
        });
    }
    app.Do([&] { Design().SetDesignModified(false); });
    RunToEnd();
}

TEST_F(DesignFiles, AReadOnlyDesignLoadsAndSavingOverItFails) {
    App();
    WriteDesignFile(Path("ro.DLG"), Design().ProtoDialog());
    chmod(Path("ro.DLG").c_str(), 0444);
    chmod(dir.c_str(), 0755);
    int rc = AsOrdinaryUser([&] {
        TProtoDialog* before = Design().ProtoDialog();
        bool refused = false;
        App().Do([&] { LoadDesignNamed(Path("ro.DLG")); });
        App().Do([&] {
            MarkDesignModified();
            SaveDesign(cmSave);
        });
        App().Do([&] { refused = App().FindRow("Error writing stream") >= 0; });
        App().Key(kbEnter);
        App().Run();
        if (Design().ProtoDialog() == before || Design().DesignFileName() != Path("ro.DLG"))
            return 1;
        return refused ? 0 : 2;
    });
    EXPECT_EQ(rc, 0);
}

// A design file may hold a dialog with a mode's help context (an emergency
// copy written in ordering mode by an earlier build): loaded, it is designed
// on with the designing status line, not the ordering one.
// Such a copy written during a trial also lacks the window's ofSelectable
// (taken away for the modal run): loaded, the dialog is the desktop's selected
// window all the same, so the keys and commands of the design reach it.
TEST_F(DesignFiles, ALoadedDesignHasTheDesigningHelpContext) {
    App();
    for (uint16_t stored : {uint16_t(100), uint16_t(200), uint16_t(7)}) {
        App().Do([&, stored] {
            TProtoDialog d(TRect(0, 0, 60, 20), "Stored");
            d.Flags = protoDesignFlags;
            d.HelpCtx = stored;
            if (stored == 200)
                d.Options &= uint16_t(~ofSelectable);
            auto* bg = new TProtoBackground(TRect(1, 1, 59, 19), protoBackgroundPattern);
            d.Background = bg;
            d.Insert(bg);
            ASSERT_TRUE(WriteDesignFile(Path("mode.DLG"), &d));
            LoadDesignNamed(Path("mode.DLG"));
        });
        App().Do([&, stored] {
            SCOPED_TRACE(stored);
            EXPECT_EQ(Design().ProtoDialog()->Title, "Stored");
            EXPECT_EQ(Design().ProtoDialog()->HelpCtx, 0);
            EXPECT_GE(App().FindRow("F7 Edit selected"), 0);
            EXPECT_LT(App().FindRow("Exit Ordering Mode"), 0);
            EXPECT_TRUE(Design().ProtoDialog()->GetState(sfSelected | sfActive));
            EXPECT_EQ(TProgram::DeskTop->Current, Design().ProtoDialog());
        });
        App().Key(kbF8);
        App().Do([&, stored] {
            SCOPED_TRACE(stored);
            EXPECT_GE(App().FindRow("Entering ordering mode"), 0) << "F8 reaches the dialog";
        });
        App().Key(kbEnter);
        App().Key(kbF8);
        App().Key(kbEnter);
    }
    RunToEnd();
}

// Writes a design file of an empty dialog 30 lines high.
void WriteTallDesign(const std::string& path) {
    TProtoDialog d(TRect(0, 0, 60, 30), "Tall");
    d.Flags = protoDesignFlags;
    auto* bg = new TProtoBackground(TRect(1, 1, 59, 29), protoBackgroundPattern);
    d.Background = bg;
    d.Insert(bg);
    ASSERT_TRUE(WriteDesignFile(path, &d));
}

class TallDesignFiles : public DesignFiles {
protected:
    TallDesignFiles() : DesignFiles(50) {}
};

TEST_F(TallDesignFiles, ATallDesignSwitchesTo4350Lines) {
    TTestWorkbench& app = App();
    WriteTallDesign(Path("tall.DLG"));
    app.Do([&] {
        ASSERT_FALSE(ScreenMode & smFont8x8);
        LoadDesignNamed(Path("tall.DLG"));
    });
    app.Do([&] {
        EXPECT_TRUE(ScreenMode & smFont8x8);
        EXPECT_EQ(Design().ProtoDialog()->Size.Y, 30);
        EXPECT_EQ(Design().ProtoDialog()->FullRect, TRect(0, 0, 80, 48));
    });
    RunToEnd();
}

// The statement that creates the dialog in the source written of the design.
std::string DialogLineOfTheSource() {
    TSourceFile sink;
    sink.CaptureInMemory();
    EmitSource(*Design().ProtoDialog(), sink);
    const std::string text = sink.Captured;
    sink.Close();
    const size_t at = text.find("new TDialog");
    return at == std::string::npos ? text : text.substr(at, text.find("\r\n", at) - at);
}

// A design taller than the 25-line desktop, zoomed on the 50-line one or not,
// keeps its designed bounds, and so the bounds the source writer writes,
// through a switch to 25 lines and back; only FullRect follows the desktop.
TEST_F(TallDesignFiles, LineSwitchesKeepTheDesignedBoundsOfATallDesign) {
    TTestWorkbench& app = App();
    WriteTallDesign(Path("tall.DLG"));
    const TRect designed(0, 0, 60, 30);
    const std::string line = "new TDialog(TRect(0,0,60,30), \"Tall\");";
    for (bool zoomed : {false, true}) {
        app.Do([&] { LoadDesignNamed(Path("tall.DLG")); });
        if (zoomed)
            app.Command(cmZoom);
        app.Do([&, zoomed] {
            ASSERT_EQ(ScreenHeight, 50);
            EXPECT_EQ(Design().ProtoDialog()->IsDesignZoomed(), zoomed);
            EXPECT_EQ(Design().ProtoDialog()->DesignedBounds(), designed);
            EXPECT_EQ(DialogLineOfTheSource(), line);
        });
        for (uint16_t lines : {cmLines25, cmLines4350}) {
            app.Command(lines);
            app.Do([&, zoomed, lines] {
                const TProtoDialog* d = Design().ProtoDialog();
                SCOPED_TRACE(testing::Message()
                             << (zoomed ? "zoomed, " : "") << "command " << lines);
                EXPECT_EQ(ScreenHeight, lines == cmLines25 ? 25 : 50);
                EXPECT_EQ(d->FullRect, TProgram::DeskTop->GetExtent());
                EXPECT_EQ(d->DesignedBounds(), designed);
                EXPECT_EQ(DialogLineOfTheSource(), line);
                if (!zoomed) {
                    EXPECT_EQ(d->GetBounds(), designed);
                }
                EXPECT_FALSE(Design().DesignModified());
            });
        }
    }
    RunToEnd();
}

class MonoDesignFiles : public DesignFiles {
protected:
    MonoDesignFiles() : DesignFiles(50, smMono) {}
};

TEST_F(MonoDesignFiles, ATallDesignKeeps25LinesOnAMonochromeScreen) {
    TTestWorkbench& app = App();
    WriteTallDesign(Path("tall.DLG"));
    app.Do([&] { LoadDesignNamed(Path("tall.DLG")); });
    app.Do([&] {
        EXPECT_FALSE(ScreenMode & smFont8x8);
        EXPECT_EQ(Design().ProtoDialog()->Size.Y, 30);
    });
    RunToEnd();
}

}  // namespace
