// The commands on design files: source and resource give the bytes the
// designer's writers give for the same design; dump, show and check against
// golden text; damaged designs and files that cannot be read or written are
// refused with exit status 2 and one line naming the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "cli_fixture.h"
#include "file_contents.h"
#include "kestrel/design_file.h"
#include "kestrel/design_state.h"
#include "kestrel/proto_background.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/resource_writer.h"
#include "kestrel/source_writer.h"
#include "kestrel/workbench_app.h"

namespace fs = std::filesystem;

namespace {

const char* const goldenDesigns[] = {"small_design", "clean",      "faults",        "empty",
                                     "kinds_design", "every_kind", "designer_kinds"};

// What the designer's own writers make of a design file: Operations|Write
// source code (WriteSourceTo) and the resource writer (WriteResourceFile).
struct TInteractive {
    explicit TInteractive(const std::string& design) {
        RegisterStreamTypes();
        read = ReadDesignFile(design);
        lent.emplace(state, *read.Dialog);
    }
    TDesignState state;
    TDesignRead read;
    std::optional<TLentDialog> lent;  // ends before the dialog is destroyed
};

// The path of a file of these bytes, over 255 characters long, made in
// directories of files' tree.
std::string LongPath(TDesignFiles& files, const std::string& name, const std::string& bytes) {
    std::string rel;
    while (files.Path(rel + name).size() <= 255) rel += std::string(60, 'd') + "/";
    fs::create_directories(files.Path(rel));
    return files.File(rel + name, bytes);
}

// The path of a copy of design whose background is selectable (bit 0 of its
// Options set), as one flipped bit of a saved design makes it.
std::string SelectableBackground(TDesignFiles& files, const std::string& design) {
    RegisterStreamTypes();
    TDesignRead read = ReadDesignFile(design);
    EXPECT_NE(read.Dialog, nullptr);
    if (read.Dialog == nullptr || read.Dialog->Background == nullptr)
        return design;
    read.Dialog->Background->Options |= ofSelectable;
    std::string path = files.Path("selectable_background.dlg");
    EXPECT_TRUE(WriteDesignFile(path, read.Dialog.get()));
    return path;
}

// The path of a file of size bytes, all zero, that takes no room on disk.
std::string SparseFile(TDesignFiles& files, const std::string& name, int64_t size) {
    std::string path = files.File(name, "");
    fs::resize_file(path, uintmax_t(size));
    return path;
}

class Commands : public ::testing::Test {
protected:
    void SetUp() override { unsetenv("NO_COLOR"); }
    TDesignFiles files;
};

TEST_F(Commands, SourceIsWhatWriteSourceCodeWrites) {
    for (const char* name : goldenDesigns) {
        SCOPED_TRACE(name);
        const std::string design = files.Design(name);
        const std::string interactive = files.Path(std::string(name) + ".interactive.src");
        {
            TInteractive designer(design);
            ASSERT_EQ(designer.read.Result, TDesignReadResult::Ok);
            ASSERT_TRUE(WriteSourceTo(interactive));
        }
        const std::string expected = ReadAll(interactive);
        ASSERT_FALSE(expected.empty());
        const TRun toStdout = Kestrelc({"source", design});
        EXPECT_EQ(toStdout.Status, 0) << toStdout.Err;
        EXPECT_EQ(toStdout.Out, expected);
        const std::string file = files.Path(std::string(name) + ".cpp");
        const TRun toFile = Kestrelc({"source", design, "-o", file});
        EXPECT_EQ(toFile.Status, 0) << toFile.Err;
        EXPECT_EQ(toFile.Out, "");
        EXPECT_EQ(ReadAll(file), expected);
    }
}

TEST_F(Commands, SourceIsWhatTheDesignerWroteForItsOwnDesign) {
    const TRun run = Kestrelc({"source", files.Design("designer_kinds")});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, TestData("designer_kinds.SRC"));
}

TEST_F(Commands, ResourceIsWhatTheResourceWriterWrites) {
    for (const char* name : goldenDesigns) {
        SCOPED_TRACE(name);
        const std::string design = files.Design(name);
        const std::string interactive = files.Path(std::string(name) + ".interactive.rez");
        {
            TInteractive designer(design);
            ASSERT_TRUE(WriteResourceFile(*designer.read.Dialog, interactive, "Main"));
            ASSERT_TRUE(WriteResourceFile(*designer.read.Dialog, interactive, "Second"));
        }
        const std::string rez = files.Path(std::string(name) + ".rez");
        for (const char* key : {"Main", "Second"}) {
            const TRun run = Kestrelc({"resource", design, "--key", key, "-o", rez});
            EXPECT_EQ(run.Status, 0) << run.Err;
            EXPECT_EQ(run.Out + run.Err, "");
        }
        EXPECT_EQ(ReadAll(rez), ReadAll(interactive));
        // The file the second key extended was kept as its backup, as the
        // designer keeps it.
        EXPECT_EQ(ReadAll(files.Path(std::string(name) + ".BKP")),
                  ReadAll(files.Path(std::string(name) + ".interactive.BKP")));
    }
}

// Names from the command line are the host's, UTF-8 or not: each reaches the
// file it names, and so do the names made from it (the backup).
TEST_F(Commands, HostNamesReachTheirOwnFiles) {
    const std::string bytes = ReadAll(files.Design("small_design"));
    for (const std::string stem : {"l\xC3\xB6gin", "bad\xFF"}) {
        SCOPED_TRACE(stem);
        const std::string design = files.File(stem + ".DLG", bytes);
        const TRun source = Kestrelc({"source", design, "-o", files.Path(stem + "\xC3\xA4.cpp")});
        EXPECT_EQ(source.Status, 0) << source.Err;
        EXPECT_EQ(ReadAll(files.Path(stem + "\xC3\xA4.cpp")), Kestrelc({"source", design}).Out);
        for (const char* key : {"Main", "Second"}) {
            const TRun run =
                Kestrelc({"resource", design, "--key", key, "-o", files.Path(stem + ".rez")});
            EXPECT_EQ(run.Status, 0) << run.Err;
        }
        EXPECT_TRUE(fs::exists(files.Path(stem + ".BKP")));
        EXPECT_EQ(Kestrelc({"dump", design}).Status, 0);
    }
}

TEST_F(Commands, DumpShowAndCheckAgainstGoldenText) {
    const struct {
        std::vector<std::string> command;
        const char* design;
        const char* golden;
        int status;
        std::string err{};
    } cases[] = {
        {{"dump"}, "small_design", "small_design.dump", 0},
        {{"dump"}, "clean", "clean.dump", 0},
        {{"dump"}, "faults", "faults.dump", 0},
        {{"show"}, "small_design", "small_design.show", 0},
        {{"show"}, "clean", "clean.show", 0},
        {{"show"}, "faults", "faults.show", 0},
        // Larger than the desktop: what fits, and a line that says so.
        {{"show"},
         "wide",
         "wide.show",
         0,
         "kestrelc: wide.dlg: the dialog is larger than the screen; only its first 80 columns "
         "and 48 rows are drawn\n"},
        {{"check"}, "faults", "faults.check", 1},
        {{"check"}, "clean", nullptr, 0},
        {{"check"}, "small_design", nullptr, 0},
        {{"dump"}, "empty", "empty.dump", 0},
        // The kinds' own design: every cluster kind and a list box with its
        // scroll bar; "Th~r~ee" and "~R~ight" share their letter.
        {{"dump"}, "kinds_design", "kinds_design.dump", 0},
        {{"check"}, "kinds_design", "kinds_design.check", 1},
        // Its list box shows the same filler words every time.
        {{"show"}, "kinds_design", "kinds_design.show", 0},
        // A button, an input line with its history and its label.
        {{"dump"}, "every_kind", "every_kind.dump", 0},
        {{"check"}, "every_kind", nullptr, 0},
        {{"check"}, "empty", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command[0] + " " + c.design);
        std::vector<std::string> words = c.command;
        // Relative to the directory, as the golden findings name it.
        const fs::path design = files.Design(c.design);
        const std::string cwd = fs::current_path();
        fs::current_path(design.parent_path());
        words.push_back(design.filename());
        const TRun first = Kestrelc(words), second = Kestrelc(words);
        fs::current_path(cwd);
        EXPECT_EQ(first.Status, c.status) << first.Err;
        EXPECT_EQ(first.Err, c.err);
        EXPECT_EQ(first.Out, c.golden != nullptr ? TestData(c.golden) : "");
        EXPECT_EQ(second.Out, first.Out) << "the same design gives the same text";
    }
}

TEST_F(Commands, ShowInColourIsThePictureWithTheScreensAttributes) {
    const std::string design = files.Design("clean");
    const TRun plain = Kestrelc({"show", design});
    const TRun colour = Kestrelc({"show", "--color", design});
    ASSERT_EQ(colour.Status, 0);
    // Without its colour sequences it is the plain picture; every row ends
    // with the reset.
    std::string stripped;
    for (size_t i = 0; i < colour.Out.size(); ++i) {
        if (colour.Out[i] == '\x1b') {
            i = colour.Out.find('m', i);
            ASSERT_NE(i, std::string::npos);
            continue;
        }
        stripped += colour.Out[i];
    }
    EXPECT_EQ(stripped, plain.Out);
    EXPECT_EQ(colour.Out.find("\x1b[0m\n") + 5, colour.Out.find('\n') + 1);
    // The frame of an active grey dialog: white on light grey; the static
    // text's black on light grey.
    EXPECT_EQ(colour.Out.rfind("\x1b[0;97;47m", 0), 0u) << colour.Out.substr(0, 20);
    EXPECT_NE(colour.Out.find("\x1b[0;30;47mName:"), std::string::npos);
}

TEST_F(Commands, DesignsThatCannotBeReadAreRefusedWhole) {
    const std::string good = ReadAll(files.Design("clean"));
    const struct {
        const char* what;
        std::string path;
        std::string reason;
    } cases[] = {
        {"missing", files.Path("none.dlg"), "cannot be opened: No such file or directory"},
        {"a directory", files.Tree.Root() + ".", "is a directory, not a design file"},
        {"not a design", files.File("text.dlg", "TDialog* makeDialog(void)\r\n"),
         "not a design file (it does not begin with the bytes CD AB 34 12)"},
        {"too short", files.File("short.dlg", "\xCD\xAB"),
         "not a design file (it does not begin with the bytes CD AB 34 12)"},
        {"cut short", files.File("cut.dlg", good.substr(0, good.size() - 1)),
         "damaged design file: its dialog cannot be read whole"},
        {"cut in a control", files.File("half.dlg", good.substr(0, good.size() / 2)),
         "damaged design file: its dialog cannot be read whole"},
        {"a selectable background", SelectableBackground(files, files.Design("clean")),
         "damaged design file: its dialog cannot be read whole"},
        // A sound design under a name the designer's loader does not take.
        {"a name too long", LongPath(files, "long.dlg", good),
         "a name longer than 255 characters is not read"},
        {"larger than the file streams read", SparseFile(files, "huge.dlg", int64_t(3) << 30),
         "is larger than 2 GiB; no design is"},
    };
    for (const auto& c : cases) {
        for (const char* command : {"source", "dump", "show", "check"}) {
            SCOPED_TRACE(std::string(c.what) + ", " + command);
            const TRun run = Kestrelc({command, c.path});
            EXPECT_EQ(run.Status, 2);
            EXPECT_EQ(run.Out, "");
            EXPECT_EQ(run.Err, "kestrelc: " + c.path + ": " + c.reason + "\n");
        }
        const std::string out = files.Path("out.cpp");
        EXPECT_EQ(Kestrelc({"source", c.path, "-o", out}).Status, 2);
        EXPECT_FALSE(fs::exists(out)) << "nothing is written for a refused design";
    }
}

TEST_F(Commands, OutputsThatCannotBeWrittenAreRefused) {
    const std::string design = files.Design("clean");
    const std::string before = ReadAll(design);
    const std::string nowhere = files.Path("no/such/dir/x.cpp");
    const struct {
        std::vector<std::string> words;
        std::string err{};
    } cases[] = {
        {{"source", design, "-o", design},
         design + ": is the design file itself; nothing was written"},
        {{"resource", design, "--key", "K", "-o", design},
         design + ": is the design file itself; nothing was written"},
        {{"source", design, "-o", nowhere},
         nowhere + ": cannot be written: No such file or directory"},
        {{"resource", design, "--key", "K", "-o", nowhere},
         nowhere + ": the resource could not be written (Resource file error)"},
        {{"resource", design, "--key", std::string(25, 'k'), "-o", files.Path("a.rez")},
         "the key \"" + std::string(25, 'k') + "\" has 25 characters; a key has 1 to 24"},
        {{"resource", design, "--key", "\xE2\x82\xAC", "-o", files.Path("a.rez")},
         "the key \"\xE2\x82\xAC\" cannot be stored: "},
        {{"check", design, "--help-header", files.Path("none.h")},
         files.Path("none.h") + ": cannot be opened: No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        const TRun run = Kestrelc(c.words);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err.rfind("kestrelc: " + c.err, 0), 0u) << run.Err;
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1);
    }
    EXPECT_EQ(ReadAll(design), before) << "the design is never written";
    EXPECT_FALSE(fs::exists(files.Path("a.rez")));
}

TEST_F(Commands, AResourceWhoseBackupIsTheDesignIsRefused) {
    // The design kept as a backup, as the designer keeps the old design of a
    // save; the resource file of the same name would be moved onto it.
    const std::string design = files.File("greeting.BKP", ReadAll(files.Design("clean")));
    const std::string rez = files.File("greeting.REZ", "old resource file");
    const TRun run = Kestrelc({"resource", design, "--key", "K", "-o", rez});
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "kestrelc: " + rez + ": its backup would be the design file " + design +
                           "; nothing was written\n");
    EXPECT_EQ(ReadAll(design), ReadAll(files.Design("clean")));
    EXPECT_EQ(ReadAll(rez), "old resource file");
}

TEST_F(Commands, ResourceKeysAreCodePage437) {
    const std::string design = files.Design("clean");
    const std::string rez = files.Path("k.rez");
    ASSERT_EQ(Kestrelc({"resource", design, "--key", "Größe", "-o", rez}).Status, 0);
    // The key as the resource file holds it: "Gr", 94h, E1h, "e".
    EXPECT_NE(ReadAll(rez).find("\x05Gr\x94\xE1"
                                "e"),
              std::string::npos);
}

}  // namespace
