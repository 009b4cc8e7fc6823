// Loading help-context names from header files: the list replaced as a whole,
// files that cannot be read, a read error part way, and the command on the
// designer's menu with its file dialog and messages; the batch held to the
// earlier one-insertion-per-line list on shuffled headers.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "kestrel/commands.h"
#include "kestrel/design_state.h"
#include "kestrel/help_ctx_file.h"
#include "kestrel/help_ctx_lines.h"
#include "kestrel/named_values.h"
#include "kestrel/text_lines.h"
#include "workbench_fixture.h"

namespace {

using Items = std::vector<std::pair<std::string, uint16_t>>;

Items Contents(const TNoCaseCollection* names) {
    Items items;
    if (names == nullptr)
        return items;
    auto* list = const_cast<TNoCaseCollection*>(names);
    for (int i = 0; i < list->Count(); ++i)
        items.emplace_back(list->ItemAt(i)->Name, list->ItemAt(i)->Value);
    return items;
}

const Items defaults{{"hcDragging", 1}, {"hcNoContext", 0}};

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Loading header files of a directory of its own.
class HelpCtxFiles : public ::testing::Test {
protected:
    HelpCtxFiles() {
        char tmpl[] = "/tmp/kestrel-hc-XXXXXX";
        dir = std::string(mkdtemp(tmpl)) + "/";
    }
    ~HelpCtxFiles() override { std::filesystem::remove_all(dir); }
    // What the loads replace: the list as the program starts.
    THelpCtxLoad Load(const std::string& name) { return LoadHelpCtxNames(dir + name, names); }

    std::string dir;
    std::unique_ptr<TNoCaseCollection> names = NewHelpCtxNames();
};

TEST_F(HelpCtxFiles, EachFileReplacesTheListAsAWhole) {
    WriteFile(dir + "first.H", "hcOpen = 1000,\r\nhcSave = 1001;  // save\r\n");
    WriteFile(dir + "second.H",
              "#define nothing\n"
              "const ushort hcClose = $10;\n"
              "HCNOCONTEXT = 5;\n"
              "hcTwice = 1;\n"
              "HCTWICE = 2;\n"
              "A = 3;\n"
              "B= 4;\n"
              "hcLast = 7");
    WriteFile(dir + "empty.H", "");

    EXPECT_EQ(Load("first.H"), THelpCtxLoad::Loaded);
    EXPECT_EQ(Contents(names.get()),
              (Items{{"hcDragging", 1}, {"hcNoContext", 0}, {"hcOpen", 1000}, {"hcSave", 1001}}));

    EXPECT_EQ(Load("second.H"), THelpCtxLoad::Loaded);
    EXPECT_EQ(Contents(names.get()), (Items{{"A", 3},
                                            {"const ushort hcClose", 16},
                                            {"hcDragging", 1},
                                            {"hcNoContext", 0},
                                            {"hcTwice", 1}}));

    EXPECT_EQ(Load("empty.H"), THelpCtxLoad::Loaded);
    EXPECT_EQ(Contents(names.get()), defaults);
}

TEST_F(HelpCtxFiles, WhatCannotBeOpenedChangesNothing) {
    WriteFile(dir + "first.H", "hcOpen = 1000;\n");
    ASSERT_EQ(Load("first.H"), THelpCtxLoad::Loaded);
    const Items before = Contents(names.get());
    ASSERT_EQ(mkdir((dir + "sub.H").c_str(), 0700), 0);
    // A pipe without a writer: an open that waited would hang the test.
    ASSERT_EQ(mkfifo((dir + "pipe.H").c_str(), 0600), 0);
    for (const char* name : {"sub.H", "pipe.H", "missing.H"}) {
        EXPECT_EQ(Load(name), THelpCtxLoad::CannotOpen) << name;
        EXPECT_EQ(Contents(names.get()), before) << name;
    }
}

TEST_F(HelpCtxFiles, AReadErrorKeepsTheNamesReadBeforeIt) {
    // Two pieces, then the error; the line the error cuts short is not taken.
    std::vector<std::string> pieces = {"hcOne = 1;\nhcTw", "o = 2;\nhcThree = 3"};
    size_t next = 0;
    THelpCtxLoad result = AddHelpCtxText(*names, [&](char* buffer, size_t capacity) -> long {
        if (next == pieces.size())
            return -1;
        const std::string& p = pieces[next++];
        EXPECT_LE(p.size(), capacity);
        p.copy(buffer, p.size());
        return long(p.size());
    });
    EXPECT_EQ(result, THelpCtxLoad::ReadError);
    EXPECT_EQ(Contents(names.get()),
              (Items{{"hcDragging", 1}, {"hcNoContext", 0}, {"hcOne", 1}, {"hcTwo", 2}}));
}

TEST_F(HelpCtxFiles, AFileWithMoreNamesThanTheListHoldsKeepsTheFirst) {
    std::string text;
    for (int i = 0; i < MaxCollectionSize + 100; ++i)
        text += "hc" + std::to_string(100000 + i) + " = " + std::to_string(i) + ";\n";
    WriteFile(dir + "many.H", text);
    EXPECT_EQ(Load("many.H"), THelpCtxLoad::ListFull);
    ASSERT_EQ(names->Count(), MaxCollectionSize);
    // The two defaults and the first names of the file.
    auto present = [this](int i) {
        std::string name = "hc" + std::to_string(100000 + i);
        int index;
        return names->SearchName(name, index);
    };
    EXPECT_TRUE(present(0));
    EXPECT_TRUE(present(MaxCollectionSize - 3));
    EXPECT_FALSE(present(MaxCollectionSize - 2));
}

// The list as the earlier loader built it, one insertion into the sorted
// list per line: the reference the batch is held to.
THelpCtxAdd ReferenceAdd(TNoCaseCollection& names, std::string_view line) {
    std::optional<THelpCtxDefinition> def = ParseHelpCtxLine(line);
    if (!def)
        return THelpCtxAdd::Skipped;
    int index = 0;
    if (names.SearchName(def->Name, index))
        return THelpCtxAdd::Skipped;
    int before = names.Count();
    TNamedValue* item = NewNamedValue(def->Name, def->Value);
    names.AtInsert(index, item);
    if (names.Count() == before) {
        names.FreeItem(item);
        return THelpCtxAdd::ListFull;
    }
    return THelpCtxAdd::Added;
}

THelpCtxLoad ReferenceLoad(TNoCaseCollection& names, const std::string& text) {
    bool full = false;
    TTextLines lines([&](std::string_view line) {
        if (!full && ReferenceAdd(names, line) == THelpCtxAdd::ListFull)
            full = true;
    });
    lines.Feed(text);
    lines.Finish();
    return full ? THelpCtxLoad::ListFull : THelpCtxLoad::Loaded;
}

// count definitions in shuffled order; every seventh name comes again later
// in other letter case with another value, and some lines define nothing.
std::string ShuffledHeader(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        lines.push_back("const ushort hcTopic" + std::to_string(i) + " = " + std::to_string(i) +
                        ";  // topic");
        if (i % 7 == 0)
            lines.push_back("const ushort HCTOPIC" + std::to_string(i) + " = $" +
                            std::to_string(i % 9000) + ";");
        if (i % 100 == 0)
            lines.push_back("#define HC_NOTHING " + std::to_string(i));
    }
    lines.push_back("hcNoContext = 9;");
    std::shuffle(lines.begin(), lines.end(), std::mt19937(2024));
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

TEST(HelpCtxBatch, AShuffledHeaderGivesTheListOneInsertionPerLineGave) {
    struct Case {
        int definitions;
        int limit, delta;  // the list's room and growth before loading
        bool defaults;     // hcNoContext and hcDragging present first
        THelpCtxLoad result;
    };
    const Case cases[] = {
        {20000, 6, 25, true, THelpCtxLoad::ListFull},
        {20000, 0, 1000, false, THelpCtxLoad::ListFull},
        {16000, 6, 25, true, THelpCtxLoad::Loaded},
        {2000, 6, 25, true, THelpCtxLoad::Loaded},
        {2000, 500, 0, true, THelpCtxLoad::ListFull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.definitions) + " definitions, room " +
                     std::to_string(c.limit) + " by " + std::to_string(c.delta));
        const std::string text = ShuffledHeader(c.definitions);
        auto fresh = [&c] {
            auto names = std::make_unique<TNoCaseCollection>(c.limit, c.delta);
            if (c.defaults) {
                names->Insert(NewNamedValue("hcNoContext", 0));
                names->Insert(NewNamedValue("hcDragging", 1));
            }
            return names;
        };
        std::unique_ptr<TNoCaseCollection> reference = fresh();
        EXPECT_EQ(ReferenceLoad(*reference, text), c.result);

        std::unique_ptr<TNoCaseCollection> batch = fresh();
        size_t at = 0;
        EXPECT_EQ(AddHelpCtxText(*batch,
                                 [&](char* buffer, size_t capacity) -> long {
                                     const size_t n = std::min(capacity, text.size() - at);
                                     text.copy(buffer, n, at);
                                     at += n;
                                     return long(n);
                                 }),
                  c.result);
        EXPECT_EQ(Contents(batch.get()), Contents(reference.get()));
        EXPECT_EQ(batch->Limit(), reference->Limit());
    }
}

// ---- The command on the designer's menu ------------------------------------------

std::string Trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// The text of the message box whose first line holds start, its two lines
// joined by a blank ("" when no row holds start).
std::string BoxText(TTestWorkbench& app, const std::string& start) {
    int row = app.FindRow(start);
    if (row < 0)
        return {};
    const char side = '\xBA';
    std::string first = app.Row(row);
    size_t left = first.rfind(side, first.find(start)), right = first.find(side, left + 1);
    if (left == std::string::npos || right == std::string::npos)
        return {};
    std::string text = Trimmed(first.substr(left + 1, right - left - 1));
    std::string second = Trimmed(app.Row(row + 1).substr(left + 1, right - left - 1));
    return second.empty() ? text : text + " " + second;
}

// Scripts Options|Load Help ctx file with `typed` in the file dialog's name
// field and Enter. When the run gets there, message receives the message the
// command showed (empty for none, and the box is closed) and list the
// help-context list afterwards.
void ScriptLoad(TTestWorkbench& app, const std::string& typed, bool expectBox, bool& dialogShown,
                std::string& message, Items& list) {
    app.Command(cmLoadHelpCtx);
    app.Do([&app, &dialogShown] { dialogShown = app.FindRow("Open a file") >= 0; });
    app.Key(kbCtrlY);
    app.Text(typed);
    app.Key(kbEnter);
    app.Do([&app, &message] {
        message.clear();
        for (const char* text : {"Can't find", "Problem reading", "Too many names in"})
            if (message.empty())
                message = BoxText(app, text);
    });
    if (expectBox)
        app.Key(kbEnter);
    app.Do([&list] { list = Contents(Design().HelpCtxNames()); });
}

TEST_F(Workbench, LoadHelpCtxFileFromTheMenu) {
    WriteFile(dir + "/names.H", "hcOpen = 1000,\n");
    WriteFile(dir + "/other.H", "hcSave = 1001;\n");
    ASSERT_EQ(mkfifo((dir + "/pipe.H").c_str(), 0600), 0);
    // A file that exists and opens but cannot be read.
    ASSERT_EQ(symlink("/proc/self/mem", (dir + "/bad.H").c_str()), 0);
    const Items first{{"hcDragging", 1}, {"hcNoContext", 0}, {"hcOpen", 1000}};
    struct Case {
        std::string typed, message;
        Items list;
    } cases[] = {
        {"names", "", first},
        {"missing", "Can't find " + dir + "/missing.H", first},
        {"pipe.H", "Can't find " + dir + "/pipe.H", first},
        {"other.H", "", Items{{"hcDragging", 1}, {"hcNoContext", 0}, {"hcSave", 1001}}},
        {"bad", "Problem reading " + dir + "/bad.H", defaults},
    };
    struct Seen {
        bool dialogShown = false;
        std::string message = "(not reached)";
        Items list;
    };
    std::vector<Seen> seen(std::size(cases));
    TTestWorkbench& app = App();
    for (size_t i = 0; i < seen.size(); ++i)
        ScriptLoad(app, cases[i].typed, !cases[i].message.empty(), seen[i].dialogShown,
                   seen[i].message, seen[i].list);
    RunToEnd();
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(cases[i].typed);
        EXPECT_TRUE(seen[i].dialogShown);
        EXPECT_EQ(seen[i].message, cases[i].message);
        EXPECT_EQ(seen[i].list, cases[i].list);
    }
}

TEST_F(Workbench, LoadHelpCtxFileCancelledOrShortOfMemoryChangesNothing) {
    WriteFile(dir + "/names.H", "hcOpen = 1000,\n");
    TTestWorkbench& app = App();
    bool memoryMessage = false, dialogShown = true;
    Items afterCancel, afterShortage;
    app.Command(cmLoadHelpCtx);
    app.Key(kbCtrlY);
    app.Text("names");
    app.Key(kbEsc);
    app.Do([&] {
        afterCancel = Contents(Design().HelpCtxNames());
        setenv("KESTREL_LOW_MEMORY", "1", 1);
    });
    app.Command(cmLoadHelpCtx);
    app.Do([&] {
        memoryMessage = BoxText(app, "Insufficient") == "Insufficient memory for this operation.";
        dialogShown = app.FindRow("Open a file") >= 0;
        unsetenv("KESTREL_LOW_MEMORY");
    });
    app.Key(kbEnter);
    app.Do([&] { afterShortage = Contents(Design().HelpCtxNames()); });
    RunToEnd();
    EXPECT_EQ(afterCancel, defaults);
    EXPECT_TRUE(memoryMessage);
    EXPECT_FALSE(dialogShown);
    EXPECT_EQ(afterShortage, defaults);
}

}  // namespace
