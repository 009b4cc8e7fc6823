#include "kestrelc/design_check.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "kestrel/control_kinds.h"
#include "kestrel/named_values.h"
#include "kestrel/prop_field_list.h"
#include "kestrel/proto_dialog.h"
#include "kestrelc/design_controls.h"
#include "tv/hot_key.h"

namespace {

// "hcNoContext" writes no help-context line at all, whatever a header says.
constexpr std::string_view noContextName = "hcNoContext";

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
        for (const TDesignEntry& e : Entries) {
            CheckKind(e);
            CheckNames(e);
            CheckShortcuts(e);
            CheckPlace(e);
            CheckDefaults(e);
            CheckHelpContext(e);
            CheckAttachment(e);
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
        if (Options.HelpNames == nullptr || !Has(e, pfHelpContext))
            return;
        const std::string name(Text(e, pfHelpContext));
        if (name == noContextName)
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
