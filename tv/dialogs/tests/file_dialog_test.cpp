// The file dialog on a temporary directory tree: what the list holds and in
// which order, filtering by a typed wildcard, changing directories by typing,
// by Enter and by double click, the names and results it returns, and the
// directories and names it cannot use.
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "script_app.h"
#include "temp_tree.h"
#include "tv/dos/environment.h"
#include "tv/dos/host_name.h"
#include "tv/dos/path.h"
#include "tv/file_dialog.h"
#include "tv/history_list.h"
#include "tv/keys.h"

namespace {

constexpr uint16_t cmLook = 2000;  // a scripted pause to look at the screen

// Records its messages instead of showing them, and runs a check whenever the
// script sends cmLook.
class TTestFileDialog : public TFileDialog {
public:
    using TFileDialog::TFileDialog;
    std::vector<std::string> Errors;
    std::function<void()> OnLook;
    void HandleEvent(TEvent& event) override {
        if (event.What == evCommand && event.Command == cmLook) {
            if (OnLook)
                OnLook();
            ClearEvent(event);
            return;
        }
        TFileDialog::HandleEvent(event);
    }

protected:
    void ShowError(std::string_view text) override { Errors.emplace_back(text); }
};

// The dialog (49x19) is centred on the desktop: screen (15,3)-(64,22). The
// name field is at screen (18,6), the file list at (18,9)-(49,17) in two
// columns of 15, the information pane at (16,19)-(63,21).
constexpr int listX = 18, listY = 9, paneX = 16, paneY = 19;

class FileDialog : public ::testing::Test {
protected:
    TScriptApp app;
    TempTree tree;
    void SetUp() override {
        tree.File("a.dlg");
        tree.File("B.DLG", "12345");
        tree.File("c.txt");
        tree.File("Zeta.Dlg");
        tree.File(".hidden.dlg");
        tree.Dir("sub");
        tree.File("sub/x.dlg");
        tree.Dir("Alpha");
        tree.Dir(".git");
        tree.Link("dead.dlg", tree.Path("nowhere"));
    }
    TTestFileDialog* Make(const std::string& wildcard, uint16_t options = fdOpenButton) {
        return new TTestFileDialog(wildcard, "Open a file", "~N~ame", options, 100);
    }
    static std::vector<std::string> Items(TFileList* list) {
        std::vector<std::string> items;
        for (int i = 0; i < list->Range; ++i) items.push_back(list->GetText(i, 255));
        return items;
    }
    void Type(const std::string& text) {
        app.Key(kbCtrlY);  // empties the field
        for (char c : text) app.Key(uint8_t(c));
    }
    static std::string PaneLine(int line) { return TScriptApp::Row(paneY + line, paneX, 47); }
};

using Names = std::vector<std::string>;

TEST_F(FileDialog, ListsMatchingFilesThenDirectoriesThenTheParentSorted) {
    TTestFileDialog* d = Make(tree.Path("*.DLG"));
    EXPECT_EQ(d->Directory, tree.Root());
    EXPECT_EQ(d->WildCard, "*.DLG");
    EXPECT_EQ(d->FileName->Data, "*.DLG");
    // Case-insensitive matching; hidden names, other extensions and the
    // dangling link are left out.
    EXPECT_EQ(Items(d->FileList), (Names{"a.dlg", "B.DLG", "Zeta.Dlg", "Alpha/", "sub/", "../"}));
    Names onScreen;
    d->OnLook = [&] {
        onScreen = {TScriptApp::Row(listY, listX, 15), TScriptApp::Row(listY + 1, listX, 15),
                    PaneLine(0), PaneLine(1)};
    };
    app.Command(cmLook);
    app.Key(kbEsc);
    EXPECT_EQ(app.DeskTop->ExecView(d), cmCancel);
    delete d;
    ASSERT_EQ(onScreen.size(), 4u);
    EXPECT_EQ(onScreen[0].substr(1, 5), "a.dlg");
    EXPECT_EQ(onScreen[1].substr(1, 5), "B.DLG");
    // The pane: the end of the path and wildcard, then the focused file.
    EXPECT_NE(onScreen[2].find("*.DLG"), std::string::npos) << onScreen[2];
    EXPECT_EQ(onScreen[3].substr(1, 6), "a.dlg ");
    EXPECT_NE(onScreen[3].find("1  "), std::string::npos) << onScreen[3];  // size 1
}

TEST_F(FileDialog, TheInformationPaneFollowsTheFocusedEntry) {
    TTestFileDialog* d = Make(tree.Path("*.dlg"));
    std::string sizeLine, dirLine;
    d->OnLook = [&] { (sizeLine.empty() ? sizeLine : dirLine) = PaneLine(1); };
    app.Click(listX + 2, listY + 1);  // B.DLG, five bytes
    app.Command(cmLook);
    app.Click(listX + 2, listY + 3);  // Alpha/
    app.Command(cmLook);
    app.Key(kbEsc);
    app.DeskTop->ExecView(d);
    delete d;
    EXPECT_EQ(sizeLine.substr(1, 6), "B.DLG ");
    EXPECT_NE(sizeLine.find(" 5  "), std::string::npos) << sizeLine;
    EXPECT_EQ(dirLine.substr(1, 7), "Alpha/ ");
    EXPECT_NE(dirLine.find("Directory"), std::string::npos) << dirLine;
}

TEST_F(FileDialog, ATypedWildcardChangesTheFilter) {
    TTestFileDialog* d = Make(tree.Path("*.DLG"));
    Names afterTxt, afterAll;
    Type("*.TXT");
    app.Key(kbEnter);
    app.Command(cmLook);
    d->OnLook = [&] { (afterTxt.empty() ? afterTxt : afterAll) = Items(d->FileList); };
    Type("*");
    app.Key(kbEnter);
    app.Command(cmLook);
    app.Key(kbEsc);
    EXPECT_EQ(app.DeskTop->ExecView(d), cmCancel);
    EXPECT_EQ(afterTxt, (Names{"c.txt", "Alpha/", "sub/", "../"}));
    EXPECT_EQ(afterAll, (Names{"a.dlg", "B.DLG", "c.txt", "Zeta.Dlg", "Alpha/", "sub/", "../"}));
    EXPECT_EQ(d->WildCard, "*");
    EXPECT_TRUE(d->Errors.empty());
    delete d;
}

TEST_F(FileDialog, TypingADirectoryChangesIntoItAndReturnsTheFullName) {
    TTestFileDialog* d = Make(tree.Path("*.dlg"));
    Names inSub;
    std::string dirInSub, fieldInSub;
    d->OnLook = [&] {
        inSub = Items(d->FileList);
        dirInSub = d->Directory;
        fieldInSub = d->FileName->Data;
    };
    Type("sub");
    app.Key(kbEnter);
    app.Command(cmLook);
    Type("x.dlg");
    app.Key(kbEnter);
    EXPECT_EQ(app.DeskTop->ExecView(d), cmFileOpen);
    EXPECT_EQ(inSub, (Names{"x.dlg", "../"}));
    EXPECT_EQ(dirInSub, tree.Path("sub/"));
    EXPECT_EQ(fieldInSub, "*.dlg");  // the filter stays
    EXPECT_EQ(d->GetFileName(), tree.Path("sub/x.dlg"));
    delete d;
}

TEST_F(FileDialog, EnterOrADoubleClickOnADirectoryInTheListOpensIt) {
    TTestFileDialog* d = Make(tree.Path("*.dlg"));
    std::string afterEnter, afterDouble;
    std::string fieldAfterClick;
    d->OnLook = [&] {
        if (fieldAfterClick.empty())
            fieldAfterClick = d->FileName->Data;
        else if (afterEnter.empty())
            afterEnter = d->Directory;
        else
            afterDouble = d->Directory;
    };
    // Items 0..7 fill the first column: sub/ is item 4 (row 4).
    app.Click(listX + 2, listY + 4);
    app.Command(cmLook);
    app.Key(kbEnter);
    app.Command(cmLook);
    // In sub/: x.dlg, ../; a double click on ../ goes back up.
    app.MouseDown(listX + 2, listY + 1, true);
    app.MouseUp(listX + 2, listY + 1);
    app.Command(cmLook);
    app.Key(kbEsc);
    EXPECT_EQ(app.DeskTop->ExecView(d), cmCancel);
    EXPECT_EQ(fieldAfterClick, "sub/*.dlg");
    EXPECT_EQ(afterEnter, tree.Path("sub/"));
    EXPECT_EQ(afterDouble, tree.Root());
    delete d;
}

TEST_F(FileDialog, ButtonsAndNamesGiveTheirResults) {
    // Names the list can show with blanks at their ends: such a name picked
    // (or typed) as it is must not become another file's name.
    tree.File(" lead.dlg");
    tree.File("a.dlg ");
    struct Case {
        const char* name;
        std::string typed;
        uint16_t options;
        uint16_t key;  // 0: Enter
        uint16_t result;
        std::string fileName;
    } cases[] = {
        {"open button", "a.dlg", fdOpenButton, 0, cmFileOpen, tree.Path("a.dlg")},
        {"ok button", "new.dlg", fdOKButton, 0, cmOK, tree.Path("new.dlg")},
        {"replace is default", "a.dlg", fdReplaceButton | fdClearButton, 0, cmFileReplace,
         tree.Path("a.dlg")},
        {"clear by its shortcut", "a.dlg", fdOKButton | fdClearButton, kbAltC, cmFileClear,
         tree.Path("a.dlg")},
        {"relative with ..", "sub/../B.DLG", fdOpenButton, 0, cmFileOpen, tree.Path("B.DLG")},
        {"absolute", tree.Path("sub/x.dlg"), fdOpenButton, 0, cmFileOpen, tree.Path("sub/x.dlg")},
        {"blanks trimmed", "  c.txt  ", fdOpenButton, 0, cmFileOpen, tree.Path("c.txt")},
        {"a leading blank of a file", " lead.dlg", fdOpenButton, 0, cmFileOpen,
         tree.Path(" lead.dlg")},
        {"a trailing blank of a file", "a.dlg ", fdOpenButton, 0, cmFileOpen, tree.Path("a.dlg ")},
        {"blanks of no file trimmed", " a.dlg", fdOpenButton, 0, cmFileOpen, tree.Path("a.dlg")},
        {"escape", "a.dlg", fdOpenButton, kbEsc, cmCancel, tree.Path("a.dlg")},
    };
    for (const Case& c : cases) {
        TTestFileDialog* d = Make(tree.Path("*.dlg"), c.options);
        Type(c.typed);
        app.Key(c.key != 0 ? c.key : kbEnter);
        EXPECT_EQ(app.DeskTop->ExecView(d), c.result) << c.name;
        EXPECT_EQ(d->GetFileName(), c.fileName) << c.name;
        EXPECT_FALSE(app.RanDry) << c.name;
        EXPECT_TRUE(d->Errors.empty()) << c.name;
        delete d;
    }
}

TEST_F(FileDialog, TheWheelOverTheListMovesItsFocusAndLeavesTheTypedName) {
    TTestFileDialog* d = Make(tree.Path("*.DLG"));
    struct Seen {
        int focused;
        std::string field;
        bool typing;
    };
    std::vector<Seen> seen;
    d->OnLook = [&] {
        seen.push_back({d->FileList->Focused, d->FileName->Data, d->Current == d->FileName});
    };
    app.Wheel(listX + 2, listY + 1, 1);
    app.Command(cmLook);  // the name field keeps what is typed there
    app.Key(kbTab);       // to the list, whose focus the field then shows
    app.Wheel(listX + 20, listY + 4, 1);
    app.Command(cmLook);
    app.Wheel(listX + 2, listY, -2);
    app.Command(cmLook);
    app.Key(kbEsc);
    EXPECT_EQ(app.DeskTop->ExecView(d), cmCancel);
    delete d;
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].focused, 3);
    EXPECT_EQ(seen[0].field, "*.DLG");
    EXPECT_TRUE(seen[0].typing);
    EXPECT_EQ(seen[1].focused, 5);  // no further than the last entry
    EXPECT_EQ(seen[1].field, "../*.DLG");
    EXPECT_FALSE(seen[1].typing);
    EXPECT_EQ(seen[2].focused, 0);
    EXPECT_EQ(seen[2].field, "a.dlg");
}

TEST_F(FileDialog, ALeadingTildeIsTheHomeDirectory) {
    const std::string savedHome = GetEnv("HOME");
    struct Case {
        const char* name;
        const char* home;  // nullptr: unset
        std::string typed;
        uint16_t result;
        std::string fileName;
    } cases[] = {
        {"tilde slash", "sub", "~/x.dlg", cmFileOpen, tree.Path("sub/x.dlg")},
        {"home with a trailing slash", "sub/", "~/x.dlg", cmFileOpen, tree.Path("sub/x.dlg")},
        {"tilde then dot dot", "sub", "~/../B.DLG", cmFileOpen, tree.Path("B.DLG")},
        {"tilde inside a name is a character", "sub", "~x.dlg", cmFileOpen, tree.Path("~x.dlg")},
        {"another user's home is not looked up", "sub", "~root", cmFileOpen, tree.Path("~root")},
        {"home unset", nullptr, "~x.dlg", cmFileOpen, tree.Path("~x.dlg")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.home != nullptr)
            setenv("HOME", tree.Path(c.home).c_str(), 1);
        else
            unsetenv("HOME");
        TTestFileDialog* d = Make(tree.Path("*.dlg"));
        Type(c.typed);
        app.Key(kbEnter);
        EXPECT_EQ(app.DeskTop->ExecView(d), c.result);
        EXPECT_EQ(d->GetFileName(), c.fileName);
        EXPECT_TRUE(d->Errors.empty());
        delete d;
    }
    // "~" alone changes to the home directory and lists it.
    setenv("HOME", tree.Path("sub").c_str(), 1);
    TTestFileDialog* d = Make(tree.Path("*.dlg"));
    std::string directory;
    d->OnLook = [&] { directory = d->Directory; };
    Type("~");
    app.Key(kbEnter);
    app.Command(cmLook);
    app.Key(kbEsc);
    EXPECT_EQ(app.DeskTop->ExecView(d), cmCancel);
    EXPECT_EQ(directory, tree.Path("sub/"));
    delete d;
    setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(FileDialog, AChosenNameGoesIntoTheHistoryListOfTheDialog) {
    ClearHistory();
    TTestFileDialog* d = Make(tree.Path("*.dlg"));
    Type("B.DLG");
    app.Key(kbEnter);
    EXPECT_EQ(app.DeskTop->ExecView(d), cmFileOpen);
    delete d;
    ASSERT_EQ(HistoryCount(100), 1);
    EXPECT_EQ(HistoryStr(100, 0), "B.DLG");
    // The next dialog offers it: Down in the name field opens the list, Enter
    // takes the entry.
    d = Make(tree.Path("*.dlg"));
    app.Key(kbDown);
    app.Key(kbEnter);  // the history list's choice
    app.Key(kbEnter);  // the dialog's default button
    EXPECT_EQ(app.DeskTop->ExecView(d), cmFileOpen);
    EXPECT_EQ(d->GetFileName(), tree.Path("B.DLG"));
    delete d;
}

TEST_F(FileDialog, NamesItCannotUseAreRefusedWithAMessage) {
    // Deep enough that a file name typed into it runs past 255 characters.
    const std::string deep(200, 'd');
    tree.Dir(deep);
    struct Case {
        const char* name;
        std::string typed;
        const char* message;
    } cases[] = {
        {"missing directory", "nodir/x.dlg", "No such directory."},
        {"missing directory with wildcard", "nodir/*.dlg", "No such directory."},
        {"wildcard in the directory", "s*/x.dlg", "Invalid file name."},
        {"too long", deep + "/" + std::string(80, 'n'), "Invalid file name."},
    };
    for (const Case& c : cases) {
        TTestFileDialog* d = Make(tree.Path("*.dlg"));
        Type(c.typed);
        app.Key(kbEnter);  // refused: the dialog goes on
        app.Key(kbEsc);
        EXPECT_EQ(app.DeskTop->ExecView(d), cmCancel) << c.name;
        EXPECT_EQ(d->Errors, Names{c.message}) << c.name;
        EXPECT_EQ(d->Directory, tree.Root()) << c.name;
        delete d;
    }
}

// The host's names are UTF-8: a name it holds is listed in code page 437,
// with '?' for what the code page lacks, and picking it gives the real file.
TEST_F(FileDialog, HostNamesAreListedInTheCodePageAndPickedAsTheyAre) {
    tree.Dir("d\xC3\xAFr");                    // dïr
    tree.File("d\xC3\xAFr/bad\xFF.dlg");       // not UTF-8
    tree.File("d\xC3\xAFr/l\xC3\xB6gin.dlg");  // lögin
    const std::string dir = ProgramName(tree.Root()) + "d\x8Br/";
    TTestFileDialog* d = Make(dir + "*.dlg");
    EXPECT_EQ(Items(d->FileList), (Names{"bad?.dlg", "l\x94gin.dlg", "../"}));
    std::string row, field;
    d->OnLook = [&] {
        row = TScriptApp::Row(listY, listX, 15);
        field = d->FileName->Data;
    };
    app.Click(listX + 2, listY);
    app.Command(cmLook);
    app.Key(kbEnter);
    EXPECT_EQ(app.DeskTop->ExecView(d), cmFileOpen);
    EXPECT_EQ(row.substr(1, 8), "bad?.dlg");
    EXPECT_EQ(field, "bad?.dlg");
    EXPECT_EQ(HostName(d->GetFileName()), tree.Path("d\xC3\xAFr/bad\xFF.dlg"));
    EXPECT_TRUE(d->Errors.empty());
    delete d;

    // A name typed into an existing non-ASCII directory.
    d = Make(tree.Path("*.dlg"));
    Type("d\x8Br/\x84");
    app.Key(kbEnter);
    EXPECT_EQ(app.DeskTop->ExecView(d), cmFileOpen);
    EXPECT_EQ(d->Errors, Names{});
    EXPECT_EQ(HostName(d->GetFileName()), tree.Path("d\xC3\xAFr/\xC3\xA4"));
    delete d;
}

TEST_F(FileDialog, NamesTooLongForAFileNameAreLeftOutOfTheList) {
    // The root is some 20 characters long: a 240-character name in it makes
    // a full name past 255.
    tree.File(std::string(240, 'L') + ".dlg");
    tree.File("short.dlg");
    TTestFileDialog* d = Make(tree.Path("*.dlg"));
    EXPECT_EQ(Items(d->FileList),
              (Names{"a.dlg", "B.DLG", "short.dlg", "Zeta.Dlg", "Alpha/", "sub/", "../"}));
    delete d;
}

TEST_F(FileDialog, ADirectoryThatCannotBeReadShowsOnlyTheWayBack) {
    // Gone while the dialog shows it: listing it again finds nothing to read.
    tree.Dir("gone");
    TTestFileDialog* d = Make(tree.Path("gone/*.dlg"));
    EXPECT_EQ(Items(d->FileList), Names{"../"});
    std::string problem;
    d->OnLook = [&] {
        std::filesystem::remove(tree.Path("gone"));
        d->ReadDirectory();
        problem = PaneLine(1);
    };
    app.Command(cmLook);
    app.Key(kbEsc);
    EXPECT_EQ(app.DeskTop->ExecView(d), cmCancel);
    EXPECT_FALSE(app.RanDry);
    EXPECT_EQ(Items(d->FileList), Names{"../"});
    EXPECT_NE(problem.find("Cannot read this directory."), std::string::npos) << problem;
    delete d;

    // Denied to an ordinary user: the same, and ".." still leads out.
    chmod(tree.Root().c_str(), 0755);
    tree.Dir("locked");
    tree.File("locked/secret.dlg");
    chmod(tree.Path("locked").c_str(), 0);
    const std::string root = tree.Root();
    const int result = AsOrdinaryUser([&] {
        const std::unique_ptr<TTestFileDialog> locked(Make(root + "locked/*.dlg"));
        if (Items(locked->FileList) != Names{"../"} ||
            locked->InfoPane->Problem != "Cannot read this directory.")
            return 1;
        Type("..");
        app.Key(kbEnter);
        app.Key(kbEsc);
        if (app.DeskTop->ExecView(locked.get()) != cmCancel || app.RanDry)
            return 2;
        if (locked->Directory != root || locked->FileList->Range != 7)
            return 3;
        return 0;
    });
    EXPECT_EQ(result, 0);
}

TEST_F(FileDialog, AHugeDirectoryIsListedUpToTheCollectionsLimitWithANote) {
    tree.Dir("huge");
    for (int i = 0; i < MaxCollectionSize + 20; ++i) tree.File("huge/f" + std::to_string(i), "");
    tree.Dir("huge/zdir");
    TTestFileDialog* d = Make(tree.Path("huge/*"));
    EXPECT_EQ(d->FileList->Range, MaxCollectionSize);
    EXPECT_TRUE(d->FileList->Truncated);
    // The way back is kept.
    EXPECT_EQ(d->FileList->GetText(MaxCollectionSize - 1, 255), "../");
    EXPECT_EQ(d->InfoPane->Problem, "Too many files: not all are listed.");
    // A directory that fits has no note.
    d->Directory = tree.Root();
    d->ReadDirectory();
    EXPECT_FALSE(d->FileList->Truncated);
    EXPECT_EQ(d->InfoPane->Problem, "");
    delete d;
}

TEST_F(FileDialog, TypedLettersInTheListFindAnEntry) {
    TTestFileDialog* d = Make(tree.Path("*.dlg"));
    int focusedAfterZ = -1;
    d->OnLook = [&] { focusedAfterZ = d->FileList->Focused; };
    app.Click(listX + 2, listY);  // the list takes the focus
    app.Key(uint8_t('z'));
    app.Command(cmLook);
    app.Key(kbEsc);
    app.DeskTop->ExecView(d);
    EXPECT_EQ(focusedAfterZ, 2);  // Zeta.Dlg
    delete d;
}

}  // namespace
