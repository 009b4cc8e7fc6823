#include "kestrelc/design_check.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "kestrel/control_kinds.h"
#include "kestrel/named_values.h"
#include "kestrel/prop_field_list.h"
#include "kestrel/proto_dialog.h"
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
// list that it overlaps, ascending. A sweep down the rows: the entries in the
// order of their top rows, each compared only with those still open at its
// top row (bottom below it). Two overlapping rectangles share a row, so the
// later-starting one finds the other open; which ones overlap is then
// decided exactly as for a pair.
std::vector<std::vector<int>> CoveredBy(std::span<const TDesignEntry> entries) {
    std::vector<TRect> bounds;
    bounds.reserve(entries.size());
    for (const TDesignEntry& e : entries) bounds.push_back(BoundsOf(*e.View));
    std::vector<size_t> byTop(entries.size());
    for (size_t i = 0; i < byTop.size(); ++i) byTop[i] = i;
    std::stable_sort(byTop.begin(), byTop.end(),
                     [&](size_t a, size_t b) { return bounds[a].A.Y < bounds[b].A.Y; });
    std::vector<std::vector<int>> covered(entries.size());
    std::vector<size_t> open;
    for (size_t i : byTop) {
        const TRect& r = bounds[i];
        std::erase_if(open, [&](size_t j) { return bounds[j].B.Y <= r.A.Y; });
        for (size_t j : open) {
            if (!Overlap(r, bounds[j]))
                continue;
            const size_t front = entries[i].Number > entries[j].Number ? i : j;
            const size_t back = front == i ? j : i;
            covered[front].push_back(entries[back].Number);
        }
        open.push_back(i);
    }
    for (std::vector<int>& numbers : covered) std::sort(numbers.begin(), numbers.end());
    return covered;
}

class TChecker {
public:
    TChecker(std::span<const TDesignEntry> entries, TPoint dialogSize, const TCheckOptions& options)
        : Size(dialogSize), Options(options), Entries(entries), Covered(CoveredBy(entries)) {}

    std::vector<TFinding> Run() {
        CollectClassNames();
        for (const TDesignEntry& e : Entries) {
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
        // Each control's findings are made in its turn, so the list is
        // mostly in order already.
        auto byControl = [](const TFinding& a, const TFinding& b) { return a.Control < b.Control; };
        if (!std::is_sorted(Findings.begin(), Findings.end(), byControl))
            std::stable_sort(Findings.begin(), Findings.end(), byControl);
        return std::move(Findings);
    }

private:
    std::span<const TPropField> Fields(const TDesignEntry& e) const {
        if (e.Kind == nullptr || e.Props.empty())
            return {};
        return e.Kind->Fields;
    }

    std::string_view Text(const TDesignEntry& e, std::string_view field) const {
        const TPropField* f = FindPropField(Fields(e), field);
        return f != nullptr ? PropText(e.Props, *f) : std::string_view();
    }

    bool Has(const TDesignEntry& e, std::string_view field) const {
        return FindPropField(Fields(e), field) != nullptr;
    }

    std::string Where(const TDesignEntry& e) const {
        std::string w(KindName(e));
        if (Has(e, pfFieldName))
            w += " " + std::string(Text(e, pfFieldName));
        return w;
    }

    void Add(const TDesignEntry& e, std::string what) {
        if (WhereOf != &e) {  // one control's findings come together
            WhereOf = &e;
            WhereText = Where(e);
        }
        Findings.push_back({e.Number, WhereText, std::move(what)});
    }

    static std::string Control(int n) { return "control " + std::to_string(n); }

    void CheckKind(const TDesignEntry& e) {
        if (e.Kind == nullptr)
            Add(e, "is a view of no kind the designer makes");
    }

    void CheckNames(const TDesignEntry& e) {
        if (Has(e, pfFieldName)) {
            const std::string name(Text(e, pfFieldName));
            if (!IsCppIdentifier(name))
                Add(e, "field name " + QuotedText(name) + " is not a C++ identifier");
            else if (auto [at, fresh] = FieldNames.try_emplace(name, e.Number); !fresh)
                Add(e,
                    "field name " + QuotedText(name) + " is also used by " + Control(at->second));
        }
        if (Has(e, pfClassName)) {
            const std::string_view name = Text(e, pfClassName);
            if (!IsCppClassName(name))
                Add(e, "class name " + QuotedText(name) + " is not a C++ identifier");
        }
    }

    // The class names of the design's controls, unqualified, each with the
    // first control that has it.
    void CollectClassNames() {
        for (const TDesignEntry& e : Entries)
            if (Has(e, pfClassName))
                ClassNames.try_emplace(std::string(UnqualifiedName(Text(e, pfClassName))),
                                       e.Number);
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
        if (!Has(e, pfFieldName))
            return;
        const std::string_view name = Text(e, pfFieldName);
        if (!IsCppIdentifier(name))
            return;
        if (const std::string trouble = NameUseTrouble(name); !trouble.empty())
            Add(e, "field name " + QuotedText(name) + " " + trouble);
    }

    // A class name that is an identifier or qualified ones (the rest is
    // CheckNames'): no part of it reserved, a macro or a name of the
    // generated code, and a framework class only the one the control is.
    void CheckClassNameUse(const TDesignEntry& e) {
        if (!Has(e, pfClassName))
            return;
        std::string_view name = Text(e, pfClassName);
        if (!IsCppClassName(name))
            return;
        const std::string quoted = QuotedText(name);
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
            Add(e, "class name " + quoted + (qualified ? ": " + QuotedText(part) + " " : " ") +
                       std::string(trouble));
            return;
        }
        const std::string_view plain = name.starts_with("::") ? name.substr(2) : name;
        if (qualified || !IsFrameworkClass(plain))
            return;
        // The generated code's names are those of the adapter header, declared
        // in the design's namespace; "::" passes them by.
        if (plain != name) {
            Add(e, "class name " + quoted + " is the framework's own class, not the one " +
                       "generated code makes");
            return;
        }
        const std::string_view own = FrameworkClassOf(*e.View);
        // A sorted list box takes a list box's arguments.
        if (plain == own || (own == "TListBox" && plain == "TSortedListBox"))
            return;
        Add(e, "class name " + quoted + " is a class of the framework that does not make this " +
                   (own.empty() ? std::string("control") : "control (" + std::string(own) + ")"));
    }

    // The command goes as it is into the button's statement.
    void CheckCommand(const TDesignEntry& e) {
        if (!Has(e, commandNameField))
            return;
        const std::string_view name = Text(e, commandNameField);
        if (name.empty())
            Add(e, "command name is empty");
        else if (const std::string trouble = NameUseTrouble(name); !trouble.empty())
            Add(e, "command name " + QuotedText(name) + " " + trouble);
    }

    // Text typed into an input line during a trial stays in the design file.
    void CheckTypedText(const TDesignEntry& e) {
        const auto* line = dynamic_cast<const TInputLine*>(e.View);
        if (line != nullptr && !line->Data.empty())
            Add(e, "holds the text " + QuotedText(line->Data) + ", typed during a trial");
    }

    void CheckShortcuts(const TDesignEntry& e) {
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
        for (int behind : Covered[size_t(&e - Entries.data())]) Add(e, "covers " + Control(behind));
    }

    void CheckDefaults(const TDesignEntry& e) {
        for (const TPropField& f : Fields(e)) {
            const TPropField* items =
                f.ItemsOf.empty() ? nullptr : FindPropField(Fields(e), f.ItemsOf);
            if (items == nullptr)
                continue;
            const int count = LeadingTexts(e.Props, *items);
            const int32_t value = PropValue(e.Props, f);
            const std::string counted =
                "its " + std::to_string(count) + (count == 1 ? " item" : " items");
            if (f.Format == TPropFormat::Choice && value >= count) {
                Add(e, std::string(f.Name) + " " + std::to_string(value) + " is beyond " + counted +
                           " (counted from 0)");
            } else if (f.Format == TPropFormat::CheckSet) {
                for (int bit = count; bit < 16; ++bit)
                    if (value & (1 << bit)) {
                        Add(e, std::string(f.Name) + " checks box " + std::to_string(bit) +
                                   ", beyond " + counted + " (counted from 0)");
                        break;
                    }
            }
        }
    }

    void CheckHelpContext(const TDesignEntry& e) {
        if (!Has(e, pfHelpContext))
            return;
        const std::string name(Text(e, pfHelpContext));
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
        else if (EntryNumber(Entries, e.Owner) == 0)
            Add(e, "its link is no control of the dialog");
    }

    const TPoint Size;
    const TCheckOptions& Options;
    std::span<const TDesignEntry> Entries;
    // For each entry, the numbers of the entries before it that it overlaps,
    // in ascending order.
    const std::vector<std::vector<int>> Covered;
    std::vector<TFinding> Findings;
    // Where of the control that had the last finding.
    const TDesignEntry* WhereOf = nullptr;
    std::string WhereText;
    std::map<std::string, int> FieldNames;
    std::map<char, int> Shortcuts;
    std::map<std::string, int, std::less<>> ClassNames;
};

}  // namespace

std::vector<TFinding> CheckControls(std::span<const TDesignEntry> entries, TPoint dialogSize,
                                    const TCheckOptions& options) {
    return TChecker(entries, dialogSize, options).Run();
}

std::vector<TFinding> CheckDesign(TProtoDialog& dialog, const TCheckOptions& options) {
    const TRect designed = dialog.DesignedBounds();
    const std::vector<TDesignEntry> entries = DesignEntries(dialog);
    return CheckControls(entries, designed.B - designed.A, options);
}

void AppendFindingLine(std::string& out, const std::string& design, const TFinding& f) {
    out.append(design).append(": control ").append(std::to_string(f.Control));
    out.append(" (").append(f.Where).append("): ").append(f.What);
}

std::string FindingLine(const std::string& design, const TFinding& f) {
    std::string line;
    AppendFindingLine(line, design, f);
    return line;
}
