#include "kestrelc/design_check.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "kestrel/control_kinds.h"
#include "kestrel/named_values.h"
#include "kestrel/prop_field_list.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/view_type_test.h"
#include "kestrelc/design_controls.h"
#include "tv/button.h"
#include "tv/check_boxes.h"
#include "tv/history.h"
#include "tv/hot_key.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/radio_buttons.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"

namespace {

// "hcNoContext" writes no help-context line at all, whatever a header says.
constexpr std::string_view noContextName = "hcNoContext";
// The button's command, written as it is into the generated statement.
constexpr std::string_view commandNameField = "CommandName";

// Room for any int in decimal.
using TDigits = char[12];

// n in decimal, in digits.
std::string_view DecimalText(TDigits& digits, int n) {
    const char* end = std::to_chars(std::begin(digits), std::end(digits), n).ptr;
    return {digits, size_t(end - digits)};
}

template <class T>
bool Is(const TView& v) {
    return dynamic_cast<const T*>(&v) != nullptr;
}

// The framework class the generated statement of v's kind makes when its
// class name is left as it is; empty for a view of none of them.
std::string_view FrameworkClassOf(const TView& v) {
    // Derived classes before their bases.
    static const struct {
        std::string_view Name;
        bool (*Test)(const TView&);
    } classes[] = {
        {"TLabel", Is<TLabel>},
        {"TStaticText", Is<TStaticText>},
        {"TButton", Is<TButton>},
        {"TCheckBoxes", Is<TCheckBoxes>},
        {"TRadioButtons", Is<TRadioButtons>},
        {"TInputLine", Is<TInputLine>},
        {"TListBox", Is<TListBox>},
        {"TScrollBar", Is<TScrollBar>},
        {"THistory", Is<THistory>},
    };
    for (const auto& c : classes)
        if (c.Test(v))
            return c.Name;
    return {};
}

// The last name of a class name ("TMy" of "ns::TMy").
std::string_view UnqualifiedName(std::string_view className) {
    const size_t sep = className.rfind("::");
    return sep == std::string_view::npos ? className : className.substr(sep + 2);
}

TRect BoundsOf(const TView& v) {
    return TRect(v.Origin, v.Origin + v.Size);
}

bool Overlap(const TRect& a, const TRect& b) {
    return a.A.X < b.B.X && b.A.X < a.B.X && a.A.Y < b.B.Y && b.A.Y < a.B.Y;
}

// For each entry (by position), the numbers of the entries before it in the
// list that it overlaps, ascending: Behind[Start[i]] up to Behind[Start[i + 1]].
struct TCoverage {
    std::vector<size_t> Start;
    std::vector<int> Behind;

    std::span<const int> Of(size_t i) const {
        return std::span(Behind).subspan(Start[i], Start[i + 1] - Start[i]);
    }
};

// A sweep down the rows: the entries in the order of their top rows, each
// compared only with those still open at its top row (bottom below it). Two
// overlapping rectangles share a row, so the later-starting one finds the
// other open; which ones overlap is then decided exactly as for a pair.
TCoverage CoverageOf(std::span<const TDesignEntry> entries) {
    std::vector<TRect> bounds;
    bounds.reserve(entries.size());
    for (const TDesignEntry& e : entries) bounds.push_back(BoundsOf(*e.View));
    std::vector<size_t> byTop(entries.size());
    for (size_t i = 0; i < byTop.size(); ++i) byTop[i] = i;
    // Designs are mostly made and kept from the top down.
    auto higher = [&](size_t a, size_t b) { return bounds[a].A.Y < bounds[b].A.Y; };
    if (!std::is_sorted(byTop.begin(), byTop.end(), higher))
        std::stable_sort(byTop.begin(), byTop.end(), higher);
    // Each overlap as the entry in front (by position) and the number of
    // the one behind it.
    std::vector<std::pair<size_t, int>> overlaps;
    std::vector<size_t> open;
    for (size_t n = 0; n < byTop.size(); ++n) {
        const size_t i = byTop[n];
        const TRect& r = bounds[i];
        if (n == 0 || bounds[byTop[n - 1]].A.Y != r.A.Y)
            std::erase_if(open, [&](size_t j) { return bounds[j].B.Y <= r.A.Y; });
        for (size_t j : open) {
            if (!Overlap(r, bounds[j]))
                continue;
            const size_t front = entries[i].Number > entries[j].Number ? i : j;
            const size_t back = front == i ? j : i;
            overlaps.emplace_back(front, entries[back].Number);
        }
        open.push_back(i);
    }
    // Grouped by the entry in front, in one counting pass.
    TCoverage c;
    c.Start.assign(entries.size() + 1, 0);
    for (const auto& [front, behind] : overlaps) ++c.Start[front + 1];
    for (size_t i = 0; i < entries.size(); ++i) c.Start[i + 1] += c.Start[i];
    c.Behind.resize(overlaps.size());
    std::vector<size_t> next(c.Start.begin(), c.Start.end() - 1);
    for (const auto& [front, behind] : overlaps) c.Behind[next[front]++] = behind;
    for (size_t i = 0; i < entries.size(); ++i)
        std::sort(c.Behind.begin() + std::ptrdiff_t(c.Start[i]),
                  c.Behind.begin() + std::ptrdiff_t(c.Start[i + 1]));
    return c;
}

// Where the checker's findings go, in the order they are made: each
// control's findings together, after the control is named.
class TFindingSink {
public:
    virtual void Control(int number, std::string_view where) = 0;
    virtual void Add(std::string_view what) = 0;

protected:
    ~TFindingSink() = default;
};

class TFindingList final : public TFindingSink {
public:
    void Control(int number, std::string_view where) override {
        Number = number;
        Where = where;
    }
    void Add(std::string_view what) override {
        Findings.push_back({Number, Where, std::string(what)});
    }
    std::vector<TFinding> Findings;

private:
    int Number = 0;
    std::string Where;
};

void AppendLine(std::string& out, std::string_view design, int control, std::string_view where,
                std::string_view what) {
    TDigits digits;
    const std::string_view pieces[] = {
        design, ": control ", DecimalText(digits, control), " (", where, "): ", what};
    size_t size = 0;
    for (std::string_view p : pieces) size += p.size();
    size_t at = out.size();
    out.resize(at + size);
    for (std::string_view p : pieces) {
        p.copy(out.data() + at, p.size());
        at += p.size();
    }
}

// Each finding's line and a line end, straight into the text; a control's
// lines share their start.
class TFindingLines final : public TFindingSink {
public:
    TFindingLines(std::string& out, std::string_view design) : Out(out), Design(design) {}
    void Control(int number, std::string_view where) override {
        Start.clear();
        AppendLine(Start, Design, number, where, "");
    }
    void Add(std::string_view what) override {
        Out.append(Start).append(what) += '\n';
        ++Count;
    }
    size_t Count = 0;

private:
    std::string& Out;
    std::string_view Design;
    // "DESIGN: control N (Where): " of the control named last.
    std::string Start;
};

// The fields of a kind's record that the checks read by their roles; nil
// where the record has none.
struct TRoleFields {
    const TPropField* FieldName = nullptr;
    const TPropField* ClassName = nullptr;
    const TPropField* Command = nullptr;
    const TPropField* HelpContext = nullptr;
    // Whether any field holds shortcut texts, or picks among items.
    bool Shortcuts = false;
    bool Defaults = false;
};

// What a class name is as a name, whichever control has it.
struct TClassNameVerdict {
    // An identifier or identifiers joined by "::".
    bool ClassName = false;
    // The finding the name makes by itself: a part of it that cannot stand in
    // the generated code, or the framework's own class reached by "::".
    std::string Trouble;
    // A framework class named plainly: the control's own class decides.
    bool FrameworkClass = false;
    // The last class of a control found to be that class.
    const std::type_info* Makes = nullptr;
};

TClassNameVerdict JudgeClassName(std::string_view name) {
    TClassNameVerdict v;
    v.ClassName = IsCppClassName(name);
    if (!v.ClassName)
        return v;
    std::string_view rest = name.starts_with("::") ? name.substr(2) : name;
    const bool qualified = rest.find("::") != std::string_view::npos;
    while (!rest.empty()) {
        const size_t sep = rest.find("::");
        const std::string_view part = rest.substr(0, sep);
        rest = sep == std::string_view::npos ? std::string_view() : rest.substr(sep + 2);
        std::string_view trouble;
        if (IsReservedIdentifier(part))
            trouble = "is reserved to the implementation";
        else if (IsLibraryMacro(part))
            trouble = "is a macro of the C and C++ library headers";
        else if (IsGeneratedCodeName(part) && !IsFrameworkClass(part))
            trouble = "is a name the generated code uses";
        if (trouble.empty())
            continue;
        v.Trouble = "class name " + QuotedText(name) +
                    (qualified ? ": " + QuotedText(part) + " " : " ") + std::string(trouble);
        return v;
    }
    const std::string_view plain = name.starts_with("::") ? name.substr(2) : name;
    if (qualified || !IsFrameworkClass(plain))
        return v;
    // The generated code's names are those of the adapter header, declared
    // in the design's namespace; "::" passes them by.
    if (plain != name)
        v.Trouble = "class name " + QuotedText(name) +
                    " is the framework's own class, not the one generated code makes";
    else
        v.FrameworkClass = true;
    return v;
}

class TChecker {
public:
    TChecker(std::span<const TDesignEntry> entries, TPoint dialogSize, const TCheckOptions& options,
             TFindingSink& sink)
        : Size(dialogSize),
          Options(options),
          Entries(entries),
          Covered(CoverageOf(entries)),
          Sink(sink) {}

    void Run() {
        CollectClassNames();
        for (const TDesignEntry& e : Entries) {
            Roles = &RolesOf(e);
            ClassName = Text(e, Roles->ClassName);
            Verdict = Roles->ClassName != nullptr ? &ClassVerdict(ClassName) : nullptr;
            CheckKind(e);
            CheckNames(e);
            CheckFieldNameUse(e);
            CheckClassNameUse(e);
            CheckCommand(e);
            CheckShortcuts(e);
            CheckPlace(e);
            CheckDefaults(e);
            CheckHelpContext(e);
            CheckAttachment(e);
            CheckTypedText(e);
        }
    }

private:
    // Empty for a view without a kind or a property record, so the checks that go through the
    // fields never read an empty record.
    std::span<const TPropField> Fields(const TDesignEntry& e) const {
        if (e.Kind == nullptr || e.Props.empty())
            return {};
        return e.Kind->Fields;
    }

    // The role fields of e's kind, looked up once for each kind.
    const TRoleFields& RolesOf(const TDesignEntry& e) {
        static const TRoleFields none;
        if (e.Kind == nullptr || e.Props.empty())
            return none;
        for (const auto& [kind, roles] : KindRoles)
            if (kind == e.Kind)
                return roles;
        const std::span<const TPropField> fields = e.Kind->Fields;
        TRoleFields roles;
        roles.FieldName = FindPropField(fields, pfFieldName);
        roles.ClassName = FindPropField(fields, pfClassName);
        roles.Command = FindPropField(fields, commandNameField);
        roles.HelpContext = FindPropField(fields, pfHelpContext);
        roles.Shortcuts = std::any_of(fields.begin(), fields.end(),
                                      [](const TPropField& f) { return f.Shortcut; });
        roles.Defaults = std::any_of(fields.begin(), fields.end(),
                                     [](const TPropField& f) { return !f.ItemsOf.empty(); });
        return KindRoles.emplace_back(e.Kind, roles).second;
    }

    static std::string_view Text(const TDesignEntry& e, const TPropField* f) {
        return f != nullptr ? PropText(e.Props, *f) : std::string_view();
    }

    // JudgeClassName, asked once for each name.
    // JudgeClassName, asked once for each name; controls in a row mostly
    // share one.
    TClassNameVerdict& ClassVerdict(std::string_view name) {
        if (LastVerdict != nullptr && LastVerdict->first == name)
            return LastVerdict->second;
        auto at = ClassVerdicts.find(name);
        if (at == ClassVerdicts.end())
            at = ClassVerdicts.emplace(std::string(name), JudgeClassName(name)).first;
        LastVerdict = &*at;
        return at->second;
    }

    // FrameworkClassOf, asked once for each dynamic type.
    std::string_view FrameworkClass(const TView& v) {
        const std::type_index type(typeid(v));
        for (const auto& [known, name] : FrameworkClasses)
            if (known == type)
                return name;
        const std::string_view name = FrameworkClassOf(v);
        FrameworkClasses.emplace_back(type, name);
        return name;
    }

    // The number of v's entry, 0 when v is none of them.
    int NumberOf(const TView* v) {
        if (v == nullptr)
            return 0;
        if (Numbers.empty())
            for (const TDesignEntry& e : Entries) Numbers.try_emplace(e.View, e.Number);
        const auto at = Numbers.find(v);
        return at != Numbers.end() ? at->second : 0;
    }

    void Add(const TDesignEntry& e, std::string_view what) {
        if (NamedLast != &e) {  // one control's findings come together
            NamedLast = &e;
            std::string where(KindName(e));
            if (Roles->FieldName != nullptr)
                where.append(" ").append(Text(e, Roles->FieldName));
            Sink.Control(e.Number, where);
        }
        Sink.Add(what);
    }

    static std::string Control(int n) { return "control " + std::to_string(n); }

    void CheckKind(const TDesignEntry& e) {
        if (e.Kind == nullptr)
            Add(e, "is a view of no kind the designer makes");
    }

    void CheckNames(const TDesignEntry& e) {
        if (Roles->FieldName != nullptr) {
            const std::string_view name = Text(e, Roles->FieldName);
            if (!IsCppIdentifier(name))
                Add(e, "field name " + QuotedText(name) + " is not a C++ identifier");
            else if (auto [at, fresh] = FieldNames.try_emplace(std::string(name), e.Number); !fresh)
                Add(e,
                    "field name " + QuotedText(name) + " is also used by " + Control(at->second));
        }
        if (Verdict != nullptr && !Verdict->ClassName)
            Add(e, "class name " + QuotedText(ClassName) + " is not a C++ identifier");
    }

    // The class names of the design's controls, unqualified, each with the
    // first control that has it.
    void CollectClassNames() {
        for (const TDesignEntry& e : Entries) {
            const TPropField* field = RolesOf(e).ClassName;
            if (field == nullptr)
                continue;
            const std::string_view name = UnqualifiedName(Text(e, field));
            if (!ClassNames.contains(name))
                ClassNames.emplace(std::string(name), e.Number);
        }
    }

    // Why a name of the user's (field, command, help context) cannot stand
    // in the generated source; empty when it can.
    std::string NameUseTrouble(std::string_view name) const {
        if (std::string_view trouble = IdentifierTrouble(name); !trouble.empty())
            return std::string(trouble);
        if (auto at = ClassNames.find(name); at != ClassNames.end())
            return "is the class name of " + Control(at->second);
        return {};
    }

    // An identifier as field name (the rest is CheckNames'), which must still
    // not change the meaning of dataRec or be changed by a macro.
    void CheckFieldNameUse(const TDesignEntry& e) {
        if (Roles->FieldName == nullptr)
            return;
        const std::string_view name = Text(e, Roles->FieldName);
        if (!IsCppIdentifier(name))
            return;
        if (const std::string trouble = NameUseTrouble(name); !trouble.empty())
            Add(e, "field name " + QuotedText(name) + " " + trouble);
    }

    // A class name that is an identifier or qualified ones (the rest is
    // CheckNames'): no part of it reserved, a macro or a name of the
    // generated code, and a framework class only the one the control is.
    void CheckClassNameUse(const TDesignEntry& e) {
        if (Verdict == nullptr)
            return;
        if (!Verdict->Trouble.empty())
            Add(e, Verdict->Trouble);
        if (!Verdict->FrameworkClass || Verdict->Makes == &typeid(*e.View))
            return;
        const std::string_view name = ClassName;
        const std::string_view own = FrameworkClass(*e.View);
        // A sorted list box takes a list box's arguments.
        if (name == own || (own == "TListBox" && name == "TSortedListBox")) {
            Verdict->Makes = &typeid(*e.View);
            return;
        }
        Add(e, "class name " + QuotedText(name) +
                   " is a class of the framework that does not make this " +
                   (own.empty() ? std::string("control") : "control (" + std::string(own) + ")"));
    }

    // The command goes as it is into the button's statement.
    void CheckCommand(const TDesignEntry& e) {
        if (Roles->Command == nullptr)
            return;
        const std::string_view name = Text(e, Roles->Command);
        if (name.empty())
            Add(e, "command name is empty");
        else if (const std::string trouble = NameUseTrouble(name); !trouble.empty())
            Add(e, "command name " + QuotedText(name) + " " + trouble);
    }

    // Text typed into an input line during a trial stays in the design file.
    void CheckTypedText(const TDesignEntry& e) {
        const TInputLine* line = InputLines.Cast(e.View);
        if (line != nullptr && !line->Data.empty())
            Add(e, "holds the text " + QuotedText(line->Data) + ", typed during a trial");
    }

    void CheckShortcuts(const TDesignEntry& e) {
        if (!Roles->Shortcuts)
            return;
        std::string own;  // the letters of this control's texts so far
        for (const TPropField& f : Fields(e)) {
            if (!f.Shortcut)
                continue;
            for (int i = 0; i < f.Count; ++i) {
                const std::string text(PropText(e.Props, f, i));
                const char key = HotKey(text.c_str());
                if (key == 0)
                    continue;
                const std::string shown = QuotedText(std::string(1, key));
                auto [at, fresh] = Shortcuts.try_emplace(key, e.Number);
                if (own.find(key) != std::string::npos)
                    Add(e, "shortcut letter " + shown + " is used twice by this control");
                else if (!fresh)
                    Add(e, "shortcut letter " + shown + " is also used by " + Control(at->second));
                own += key;
            }
        }
    }

    void CheckPlace(const TDesignEntry& e) {
        const TRect interior(1, 1, Size.X - 1, Size.Y - 1);
        const TRect r = BoundsOf(*e.View);
        if (r.A.X < interior.A.X || r.A.Y < interior.A.Y || r.B.X > interior.B.X ||
            r.B.Y > interior.B.Y)
            Add(e, "lies outside the dialog's interior");
        static constexpr std::string_view covers = "covers control ";
        char what[covers.size() + sizeof(TDigits)];
        covers.copy(what, covers.size());
        for (int behind : Covered.Of(size_t(&e - Entries.data()))) {
            TDigits digits;
            const std::string_view number = DecimalText(digits, behind);
            number.copy(what + covers.size(), number.size());
            Add(e, std::string_view(what, covers.size() + number.size()));
        }
    }

    void CheckDefaults(const TDesignEntry& e) {
        if (!Roles->Defaults)
            return;
        for (const TPropField& f : Fields(e)) {
            const TPropField* items =
                f.ItemsOf.empty() ? nullptr : FindPropField(Fields(e), f.ItemsOf);
            if (items == nullptr)
                continue;
            const int count = LeadingTexts(e.Props, *items);
            const int32_t value = PropValue(e.Props, f);
            auto counted = [count] {
                return "its " + std::to_string(count) + (count == 1 ? " item" : " items");
            };
            if (f.Format == TPropFormat::Choice && value >= count) {
                Add(e, std::string(f.Name) + " " + std::to_string(value) + " is beyond " +
                           counted() + " (counted from 0)");
            } else if (f.Format == TPropFormat::CheckSet) {
                for (int bit = count; bit < 16; ++bit)
                    if (value & (1 << bit)) {
                        Add(e, std::string(f.Name) + " checks box " + std::to_string(bit) +
                                   ", beyond " + counted() + " (counted from 0)");
                        break;
                    }
            }
        }
    }

    void CheckHelpContext(const TDesignEntry& e) {
        if (Roles->HelpContext == nullptr)
            return;
        const std::string name(Text(e, Roles->HelpContext));
        if (name == noContextName)
            return;
        // Written as it is into "control->helpCtx = NAME;", header or not.
        if (name.empty()) {
            Add(e, "help context name is empty");
            return;
        }
        if (const std::string trouble = NameUseTrouble(name); !trouble.empty()) {
            Add(e, "help context " + QuotedText(name) + " " + trouble);
            return;
        }
        if (Options.HelpNames == nullptr)
            return;
        const std::string header = Options.HelpHeader.empty() ? "the header" : Options.HelpHeader;
        int index = 0;
        if (Options.HelpNames->SearchName(name, index)) {
            const std::string& defined = Options.HelpNames->ItemAt(index)->Name;
            if (defined == name)
                return;
            Add(e, "help context " + QuotedText(name) + " is not defined in " + header +
                       " (it defines " + QuotedText(defined) + ")");
            return;
        }
        Add(e, "help context " + QuotedText(name) + " is not defined in " + header);
    }

    void CheckAttachment(const TDesignEntry& e) {
        if (!e.Attached)
            return;
        if (e.Owner == nullptr)
            Add(e, "its link is missing: it belongs to no control");
        else if (NumberOf(e.Owner) == 0)
            Add(e, "its link is no control of the dialog");
    }

    const TPoint Size;
    const TCheckOptions& Options;
    std::span<const TDesignEntry> Entries;
    const TCoverage Covered;
    TFindingSink& Sink;
    // The role fields of the entry being checked, its class name and the
    // name's verdict (nil without a class name).
    const TRoleFields* Roles = nullptr;
    std::string_view ClassName;
    TClassNameVerdict* Verdict = nullptr;
    std::vector<std::pair<const TControlKind*, TRoleFields>> KindRoles;
    // The control that had the last finding.
    const TDesignEntry* NamedLast = nullptr;
    std::map<std::string, int> FieldNames;
    std::map<char, int> Shortcuts;
    std::map<std::string, int, std::less<>> ClassNames;
    std::map<std::string, TClassNameVerdict, std::less<>> ClassVerdicts;
    std::pair<const std::string, TClassNameVerdict>* LastVerdict = nullptr;
    std::vector<std::pair<std::type_index, std::string_view>> FrameworkClasses;
    TViewTypeTest<const TInputLine> InputLines;
    // Each entry's view with its number, made at the first attached view.
    std::unordered_map<const TView*, int> Numbers;
};

bool InNumberOrder(std::span<const TDesignEntry> entries) {
    return std::is_sorted(
        entries.begin(), entries.end(),
        [](const TDesignEntry& a, const TDesignEntry& b) { return a.Number < b.Number; });
}

}  // namespace

std::vector<TFinding> CheckControls(std::span<const TDesignEntry> entries, TPoint dialogSize,
                                    const TCheckOptions& options) {
    TFindingList list;
    TChecker(entries, dialogSize, options, list).Run();
    // Each control's findings are made in its turn, so the list is in order
    // when the entries are.
    auto byControl = [](const TFinding& a, const TFinding& b) { return a.Control < b.Control; };
    if (!std::is_sorted(list.Findings.begin(), list.Findings.end(), byControl))
        std::stable_sort(list.Findings.begin(), list.Findings.end(), byControl);
    return std::move(list.Findings);
}

std::vector<TFinding> CheckDesign(TProtoDialog& dialog, const TCheckOptions& options) {
    const TRect designed = dialog.DesignedBounds();
    const std::vector<TDesignEntry> entries = DesignEntries(dialog);
    // Subtracting the corners gives the size alone, so the dialog's place on the screen has no
    // effect. The findings hold their own strings and outlive the entries.
    return CheckControls(entries, designed.B - designed.A, options);
}

size_t AppendFindingLines(std::string& out, const std::string& design,
                          std::span<const TDesignEntry> entries, TPoint dialogSize,
                          const TCheckOptions& options) {
    if (!InNumberOrder(entries)) {
        const std::vector<TFinding> findings = CheckControls(entries, dialogSize, options);
        for (const TFinding& f : findings) {
            AppendFindingLine(out, design, f);
            out += '\n';
        }
        return findings.size();
    }
    TFindingLines lines(out, design);
    TChecker(entries, dialogSize, options, lines).Run();
    return lines.Count;
}

size_t AppendDesignFindingLines(std::string& out, const std::string& design, TProtoDialog& dialog,
                                const TCheckOptions& options) {
    const TRect designed = dialog.DesignedBounds();
    const std::vector<TDesignEntry> entries = DesignEntries(dialog);
    return AppendFindingLines(out, design, entries, designed.B - designed.A, options);
}

void AppendFindingLine(std::string& out, const std::string& design, const TFinding& f) {
    AppendLine(out, design, f.Control, f.Where, f.What);
}

std::string FindingLine(const std::string& design, const TFinding& f) {
    std::string line;
    AppendFindingLine(line, design, f);
    return line;
}
