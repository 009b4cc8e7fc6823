// Seeded designs of every kind, made through the designer's own Add commands
// with names and texts drawn from pools of good and odd ones: every design
// saves, loads and saves again to the same bytes, and the source of every
// design that check passes compiles with the build's compiler against the
// framework's adapter header (tv/generated_dialog.h), each design in a
// namespace of its own as the header asks, each dataRec of its dialog's
// DataSize().
//
// Commands and help contexts are names of the user's own program, which
// declares them; check knows only those of a header. So the pools hold the
// adapter's names, the ones the compiled unit declares below and names check
// must find; a plain name nobody declares is not drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "design_app.h"
#include "kestrel/attachment.h"
#include "kestrel/control_kinds.h"
#include "kestrel/design_file.h"
#include "kestrel/design_state.h"
#include "kestrel/named_values.h"
#include "kestrel/plain_copy.h"
#include "kestrel/prop_field_list.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/proto_label.h"
#include "kestrel/source_file.h"
#include "kestrel/source_writer.h"
#include "kestrelc/design_check.h"
#include "kestrelc/design_controls.h"
#include "tv/dialog.h"
#include "tv/file_streams.h"
#include "tv/input_line.h"
#include "tv/keys.h"
#include "tv/list_viewer.h"

namespace {

constexpr int designCount = 300;

// What the user's program declares around its designs. The framework class
// each class of its own derives from is the kind's default class name.
constexpr std::string_view userDeclarations = R"(
#define KF_USER_CLASS(base) \
    class TMy##base : public generated_dialog::T##base { \
    public: \
        using generated_dialog::T##base::T##base; \
    };
#define KF_USER_CLASSES \
    KF_USER_CLASS(StaticText) KF_USER_CLASS(InputLine) KF_USER_CLASS(CheckBoxes) \
    KF_USER_CLASS(RadioButtons) KF_USER_CLASS(ListBox) KF_USER_CLASS(Label)
KF_USER_CLASSES
namespace ns { KF_USER_CLASSES }
constexpr unsigned short cmMyCommand = 1000;
constexpr unsigned short hcMyTopic = 1001;
constexpr unsigned short hcOther = 1002;
)";

using TPool = std::vector<std::string>;

const TPool goodTexts = {
    "~O~K",    "Plain", "with \"quotes\"", "back\\slash", "\\x41\\x4g",   "\\101",
    "\\u00e9", "\\q",   "tab\tbyte",       "\201ber",     "?\?=",         "*/ // /*",
    "~a~ ~b~", "",      "'single'",        "trailing\\",  "\xB0\xB1\xDB", "%d %s",
};
const TPool goodHelp = {"hcNoContext", "hcNoContext", "hcDragging", "hcMyTopic", "hcOther"};
const TPool oddHelp = {"",          "hc Open", "NULL", "TButton", "ushort", "hcUndeclared",
                       "hcmytopic", "_HcX",    "int"};
const TPool goodCommands = {"cmOK", "cmCancel", "cmYes", "cmNo", "cmMyCommand"};
const TPool oddCommands = {"", "cm OK", "EOF", "control", "TButton", "class", "_Cm", "stdout"};
const TPool goodFieldStems = {"Name", "count", "x", "_low", "snake_case", "CamelCase", "q"};
const TPool oddFields = {"ushort", "TListBoxRec", "dataRec", "control",   "TGroup",   "TButton",
                         "errno",  "NULL",        "EOF",     "assert",    "stdin",    "linux",
                         "unix",   "PATH_MAX",    "INT_MAX", "SEEK_SET",  "offsetof", "_Up",
                         "a__b",   "class",       "int",     "2nd",       "a b",      "",
                         "value",  "WNOHANG",     "alloca",  "TMyListBox"};
const TPool oddClasses = {
    "TGroup",   "TButton",        "errno",        "control",       "int",       "_Cls",
    "ns::",     "ushort",         "TListBoxRec",  "a__b",          "ns::EOF",   "TDialog",
    "TCluster", "TSortedListBox", "::TInputLine", "::TStaticText", "::TMyLabel"};

class TDraw {
public:
    explicit TDraw(uint32_t seed) : Engine(seed) {}
    int Below(int n) { return int(Engine() % uint32_t(n)); }
    bool Chance(int percent) { return Below(100) < percent; }
    const std::string& From(const TPool& pool) { return pool[size_t(Below(int(pool.size())))]; }

private:
    std::mt19937 Engine;
};

// One design: whether it should be clean, and the field names given so far.
struct TDesignPlan {
    TDraw& Draw;
    bool Odd;
    std::vector<std::string> Fields;

    // A name from good, or one from odd in an odd design now and then.
    std::string Name(const TPool& good, const TPool& odd) {
        return Odd && Draw.Chance(20) ? Draw.From(odd) : Draw.From(good);
    }
};

void SetText(std::span<std::byte> record, const TPropField& f, int index, std::string_view s) {
    const size_t capacity = f.Format == TPropFormat::LongText ? 255 : 24;
    s = s.substr(0, capacity);
    std::byte* at = record.data() + f.Offset + size_t(index) * PropFormatSize(f.Format);
    at[0] = std::byte(s.size());
    for (size_t i = 0; i < s.size(); ++i) at[1 + i] = std::byte(s[i]);
}

void SetValue(std::span<std::byte> record, const TPropField& f, int32_t value) {
    std::byte* at = record.data() + f.Offset;
    for (size_t i = 0; i < PropFormatSize(f.Format); ++i) at[i] = std::byte(value >> (8 * i));
}

// Fills the fields of a kind's record that the generated code and check
// read, by their names; sizes stay small, so that the controls fit.
void FillRecord(const TControlKind& kind, std::span<std::byte> record, TDesignPlan& plan) {
    TDraw& draw = plan.Draw;
    const int items = 1 + draw.Below(3);  // of a cluster
    for (const TPropField& f : kind.Fields) {
        const std::string_view name = f.Name;
        if (name == pfFieldName) {
            std::string field = draw.From(goodFieldStems) + std::to_string(plan.Fields.size());
            if (plan.Odd && draw.Chance(20))
                field = !plan.Fields.empty() && draw.Chance(30) ? plan.Fields.back()
                                                                : draw.From(oddFields);
            plan.Fields.push_back(field);
            SetText(record, f, 0, field);
        } else if (name == pfClassName) {
            const std::string own(PropText(record, f));  // the kind's default
            const int pick = draw.Below(3);
            std::string cls = pick == 0 || own.size() < 2
                                  ? own
                                  : (pick == 1 ? "" : "ns::") + ("TMy" + own.substr(1));
            if (plan.Odd && draw.Chance(20))
                cls = draw.From(oddClasses);
            SetText(record, f, 0, cls);
        } else if (name == pfHelpContext) {
            SetText(record, f, 0, plan.Name(goodHelp, oddHelp));
        } else if (name == "CommandName") {
            SetText(record, f, 0, plan.Name(goodCommands, oddCommands));
        } else if (name == "Text") {
            SetText(record, f, 0, draw.From(goodTexts));
        } else if (name == "Items") {
            for (int i = 0; i < f.Count; ++i)
                SetText(record, f, i, i < items ? draw.From(goodTexts) + std::to_string(i) : "");
        } else if (name == "Default") {
            // Within the items; an odd design may go beyond them.
            const int range = f.Format == TPropFormat::Choice ? items : 1 << items;
            SetValue(record, f, draw.Below(plan.Odd ? 2 * range : range));
        } else if (name == "StringWidth") {
            SetValue(record, f, 1 + draw.Below(80));
        } else if (name == "FieldWidth" && kind.Name == "Input line") {
            SetValue(record, f, 5 + draw.Below(20));
        } else if (name == "HistoryId") {
            SetValue(record, f, draw.Chance(30) ? 1 + draw.Below(9) : 0);
        } else if (name == "Height") {
            SetValue(record, f, 1 + draw.Below(4));
        } else if (name == "Width" && kind.Name == "List box") {
            SetValue(record, f, 5 + draw.Below(25));
        } else if (name == "Columns") {
            SetValue(record, f, 1 + draw.Below(2));
        } else if (name == "Scrollbar") {
            SetValue(record, f, draw.Below(2));
        } else if (name == "FlagBoxes") {
            SetValue(record, f, draw.Below(32));
        }
    }
}

// Sixteen bytes a line, so that a difference shows where it is.
std::string Hex(const std::vector<uint8_t>& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
        out += (i % 16 == 15) ? '\n' : ' ';
    }
    return out;
}

class GeneratedDesigns : public ::testing::Test {
protected:
    // Adds a control of kind through its Add command, with the record filled
    // in the property dialog; nil when none was added.
    TView* Add(const TControlKind& kind, TDesignPlan& plan) {
        TProtoDialog* d = Design().ProtoDialog();
        TView* before = d->First();
        // A label is confirmed first ("Label will be attached to selected
        // view").
        const bool label = kind.Name == "Label";
        app.RunSteps({
            [&] {
                app.Post(kind.AddCommand);
                if (label)
                    term.PushKey(kbEnter);
            },
            [&] {
                auto* dialog = dynamic_cast<TDialog*>(TProgram::DeskTop->Current);
                ASSERT_NE(dialog, nullptr);
                ASSERT_NE(dialog, static_cast<TDialog*>(d));
                std::vector<std::byte> record(kind.PropsSize);
                dialog->GetData(record.data());
                FillRecord(kind, record, plan);
                dialog->SetData(record.data());
                term.PushKey(kbEnter);
            },
        });
        // The new views stand in front of the old ones: the control and what
        // it made with it (a history, a scroll bar).
        for (TView* v = d->First(); v != nullptr && v != before; v = v->NextView())
            if (dynamic_cast<const TAttachment*>(v) == nullptr ||
                dynamic_cast<const TProtoLabel*>(v) != nullptr)
                return v;
        return nullptr;
    }

    // A new design of two to six controls, one a row in the order they were
    // added, each label on its control's row.
    void MakeDesign(TDesignPlan& plan) {
        TDesignState& state = Design();
        state.ClearControls();
        TProtoDialog* d = state.ProtoDialog();
        d->Locate(TRect(0, 0, 78, 22));
        d->Title = plan.Draw.From(goodTexts);
        std::vector<const TControlKind*> kinds;
        for (const TControlKind& k : ControlKinds())
            if (k.AddCommand != 0)
                kinds.push_back(&k);
        const int count = 2 + plan.Draw.Below(5);
        std::vector<TView*> labelled;
        for (int i = 0; i < count; ++i) {
            const TControlKind& kind = *kinds[size_t(plan.Draw.Below(int(kinds.size())))];
            if (kind.Name == "Label") {
                // A label belongs to the selected control: one not labelled yet.
                std::vector<TView*> free;
                for (const TDesignEntry& e : DesignEntries(*d))
                    if (!e.Attached && MayBeLabelled(e.View) &&
                        std::find(labelled.begin(), labelled.end(), e.View) == labelled.end())
                        free.push_back(e.View);
                if (free.empty())
                    continue;
                TView* link = free[size_t(plan.Draw.Below(int(free.size())))];
                link->Select();
                if (Add(kind, plan) != nullptr)
                    labelled.push_back(link);
                continue;
            }
            TView* v = Add(kind, plan);
            ASSERT_NE(v, nullptr) << kind.Name;
            if (auto* list = dynamic_cast<TListViewer*>(v); list != nullptr && list->Range > 0)
                list->FocusItem(plan.Draw.Below(list->Range));  // as a trial leaves it
            if (auto* line = dynamic_cast<TInputLine*>(v);
                line != nullptr && plan.Odd && plan.Draw.Chance(15))
                line->Data = std::string("s3cret").substr(0, size_t(line->MaxLen));
        }
        LayOut(*d);
    }

    static void LayOut(TProtoDialog& d) {
        const std::vector<TDesignEntry> entries = DesignEntries(d);
        int row = 1;
        for (const TDesignEntry& e : entries) {
            if (e.Attached)
                continue;
            const TPoint delta{int16_t(28 - e.View->Origin.X), int16_t(row - e.View->Origin.Y)};
            int height = e.View->Size.Y;
            e.View->MoveTo(e.View->Origin.X + delta.X, e.View->Origin.Y + delta.Y);
            for (const TDesignEntry& a : entries) {
                if (a.Owner != e.View)
                    continue;
                if (a.Kind != nullptr && a.Kind->Name == "Label") {
                    a.View->MoveTo(1, row);
                } else {
                    a.View->MoveTo(a.View->Origin.X + delta.X, a.View->Origin.Y + delta.Y);
                    height = std::max(height, a.View->Origin.Y + a.View->Size.Y - row);
                }
            }
            row += height;
        }
    }

    static std::vector<uint8_t> Saved(TProtoDialog* d) {
        TMemoryStream s;
        WriteDesign(s, d);
        EXPECT_EQ(s.Status, stOk);
        return {s.Data().begin(), s.Data().end()};
    }

    FakeTerminal term{80, 25};
    bool installed = (term.Install(), true);
    TDesignTestApp app{term};
};

// Runs the build's compiler on the unit; its output when it fails.
std::string CompileFails(const std::string& unit) {
    namespace fs = std::filesystem;
    const fs::path dir = KF_GENERATED_WORK;
    fs::create_directories(dir);
    const fs::path file = dir / "designs.cpp";
    std::ofstream(file, std::ios::binary) << unit;
    std::string command = std::string(KF_CXX) + " -std=gnu++20 -fsyntax-only -x c++";
    std::string_view includes = KF_GENERATED_INCLUDES;
    while (!includes.empty()) {
        const size_t sep = includes.find('|');
        command += " -I'" + std::string(includes.substr(0, sep)) + "'";
        includes = sep == std::string_view::npos ? "" : includes.substr(sep + 1);
    }
    command += " '" + file.string() + "' 2>&1";
    std::string output;
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr)
        return "cannot run " + command;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) output.append(buffer, n);
    const int status = pclose(p);
    return status == 0 ? std::string() : command + "\n" + output.substr(0, 8000);
}

TEST_F(GeneratedDesigns, SaveLoadSaveIsStableAndWhatCheckPassesCompiles) {
    std::unique_ptr<TNoCaseCollection> helpNames = NewHelpCtxNames();
    helpNames->Insert(NewNamedValue("hcMyTopic", 1001));
    helpNames->Insert(NewNamedValue("hcOther", 1002));
    TCheckOptions options;
    options.HelpNames = helpNames.get();
    options.HelpHeader = "app.h";

    std::string unit = "#include \"" KF_ADAPTER_HEADER "\"\n#include <type_traits>\n";
    unit += userDeclarations;
    int compiled = 0, found = 0;
    std::set<std::string_view> compiledKinds;
    for (int n = 1; n <= designCount; ++n) {
        TDraw draw{uint32_t(n)};
        TDesignPlan plan{draw, draw.Chance(50), {}};
        SCOPED_TRACE("design " + std::to_string(n));
        MakeDesign(plan);
        if (HasFatalFailure())
            return;
        TProtoDialog* d = Design().ProtoDialog();

        const std::vector<uint8_t> first = Saved(d);
        TMemoryStream in(first.data(), first.size());
        TDesignRead read = ReadDesign(in);
        ASSERT_EQ(read.Result, TDesignReadResult::Ok);
        const std::vector<uint8_t> second = Saved(read.Dialog.get());
        EXPECT_EQ(Hex(second), Hex(first)) << "saved, loaded and saved again";

        if (!CheckDesign(*d, options).empty()) {
            ++found;
            continue;
        }
        ++compiled;
        for (const TDesignEntry& e : DesignEntries(*d)) compiledKinds.insert(KindName(e));
        TSourceFile sink;
        sink.CaptureInMemory();
        EmitSource(*d, sink);
        const std::string source = sink.Captured;
        std::unique_ptr<TDialog> copy(MakePlainCopy(*d));
        ASSERT_NE(copy, nullptr);
        const std::string ns = "design" + std::to_string(n);
        unit += "namespace " + ns + " {\nGENERATED_DIALOG_NAMES\n" + source + "}\n";
        // An empty record is a struct without members, of size 1.
        unit += copy->DataSize() == 0
                    ? "static_assert(std::is_empty_v<" + ns + "::dataRec>, \"" + ns + "\");\n"
                    : "static_assert(sizeof(" + ns +
                          "::dataRec) == " + std::to_string(copy->DataSize()) + ", \"" + ns +
                          "\");\n";
    }
    // The pools give both: designs check passes and designs it names.
    EXPECT_GE(compiled, designCount / 4);
    EXPECT_GE(found, designCount / 4);
    for (const TControlKind& k : ControlKinds())
        EXPECT_TRUE(compiledKinds.contains(k.Name)) << k.Name << " in no compiled design";
    const std::string failure = CompileFails(unit);
    EXPECT_TRUE(failure.empty()) << failure;
    std::printf("%d designs: %d compiled, %d with findings\n", designCount, compiled, found);
}

}  // namespace
