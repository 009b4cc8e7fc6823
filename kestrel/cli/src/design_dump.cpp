/*
 * Writes a design as plain text: a few lines about the dialog, then a block for each control with
 * its bounds, links and property record. DumpDesign collects the entries once and builds the links
 * over the whole list before the first block, so a control can name one that comes later.
 * DumpControl writes the same block for a single entry, but still needs the full list to number
 * its links.
 */
#include "kestrelc/design_dump.h"

#include <charconv>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "kestrel/control_kinds.h"
#include "kestrel/prop_field_list.h"
#include "kestrel/proto_dialog.h"
#include "kestrelc/design_controls.h"

namespace {

// The longest int, -2147483648, takes 11 characters, so the conversion always fits. to_chars
// writes no terminating zero; the end pointer it returns bounds the append.
void AppendNumber(std::string& out, int n) {
    char digits[12];
    out.append(digits, std::to_chars(std::begin(digits), std::end(digits), n).ptr);
}

// "(ax,ay)-(bx,by)".
void AppendBounds(std::string& out, const TRect& r) {
    out += '(';
    AppendNumber(out, r.A.X);
    out += ',';
    AppendNumber(out, r.A.Y);
    out += ")-(";
    AppendNumber(out, r.B.X);
    out += ',';
    AppendNumber(out, r.B.Y);
    out += ')';
}

std::string Bounds(const TRect& r) {
    std::string out;
    AppendBounds(out, r);
    return out;
}

// Known flags come out by name in table order, whatever their bit order. Bits that no name
// accounts for are kept as one hex number at the end, so no set flag is lost from the dump.
std::string WindowFlags(uint8_t flags) {
    static const struct {
        uint8_t Bit;
        const char* Name;
    } names[] = {{wfMove, "wfMove"}, {wfGrow, "wfGrow"}, {wfClose, "wfClose"}, {wfZoom, "wfZoom"}};
    std::string out;
    uint8_t rest = flags;
    for (const auto& n : names) {
        if ((flags & n.Bit) == 0)
            continue;
        out += out.empty() ? "" : " ";
        out += n.Name;
        rest = uint8_t(rest & ~n.Bit);
    }
    if (rest != 0) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "0x%02X", rest);
        out += out.empty() ? "" : " ";
        out += buf;
    }
    return out.empty() ? "none" : out;
}

// The number comes first, then the positions of its set bits counted from 0: 5 has bits 0 and 2
// and gives "5 (0 2)", while 0 gives "0 (none)".
std::string CheckSetText(int32_t set) {
    std::string boxes;
    for (int bit = 0; bit < 16; ++bit)
        if (set & (1 << bit))
            boxes += (boxes.empty() ? "" : " ") + std::to_string(bit);
    return std::to_string(set) + (boxes.empty() ? " (none)" : " (" + boxes + ")");
}

void DumpField(std::string& out, const TPropField& f, std::span<const std::byte> record) {
    for (int i = 0; i < f.Count; ++i) {
        out.append("  ").append(f.Name);
        if (f.Count > 1) {
            out += '[';
            AppendNumber(out, i);
            out += ']';
        }
        out += ' ';
        switch (f.Format) {
            case TPropFormat::ShortName:
            case TPropFormat::LongText:
                // Quoting also escapes control bytes, so a line feed inside a text shows as \x0A
                // and cannot split the field's line.
                AppendQuotedText(out, PropText(record, f, i));
                break;
            case TPropFormat::Number:
            case TPropFormat::Choice:
                AppendNumber(out, PropValue(record, f));
                break;
            case TPropFormat::CheckSet:
                out += CheckSetText(PropValue(record, f));
                break;
        }
        out += '\n';
    }
}

// A record whose kind names no fields: its bytes, sixteen a line.
void DumpBytes(std::string& out, std::span<const std::byte> record) {
    out += "  record " + std::to_string(record.size()) + " bytes\n";
    // A record of 20 bytes gives one line of 16 and one of 4; the inner loop's size test ends the
    // short last line.
    for (size_t i = 0; i < record.size(); i += 16) {
        out += "  bytes";
        for (size_t j = i; j < record.size() && j < i + 16; ++j) {
            // Exactly a space, two hex digits and the terminating zero.
            char buf[4];
            std::snprintf(buf, sizeof buf, " %02X", unsigned(record[j]));
            out += buf;
        }
        out += "\n";
    }
}

// The links among a design's entries, found in one pass over them: each
// view's number (the first entry of it) and the numbers of the entries
// attached to it, in the order of the entries.
class TLinks {
public:
    explicit TLinks(std::span<const TDesignEntry> all) {
        Numbers.reserve(all.size());
        for (const TDesignEntry& e : all) {
            Numbers.try_emplace(e.View, e.Number);
            // An attached entry without an owner is filed under nil. No control's block lists it,
            // because DumpControlTo asks only for the views of entries, which it dereferences
            // first.
            if (e.Attached)
                AttachedTo[e.Owner].push_back(e.Number);
        }
    }

    // 0 for nil or a view of no entry.
    int NumberOf(const TView* v) const {
        if (v == nullptr)
            return 0;
        const auto at = Numbers.find(v);
        return at != Numbers.end() ? at->second : 0;
    }

    // The span looks into the map's own vector, so it is good only as long as this object lives.
    std::span<const int> AttachedOf(const TView* v) const {
        const auto at = AttachedTo.find(v);
        return at != AttachedTo.end() ? std::span<const int>(at->second) : std::span<const int>();
    }

private:
    std::unordered_map<const TView*, int> Numbers;
    std::unordered_map<const TView*, std::vector<int>> AttachedTo;
};

void DumpControlTo(std::string& out, const TDesignEntry& e, const TLinks& links) {
    out += "control ";
    AppendNumber(out, e.Number);
    out.append(" ").append(KindName(e)) += '\n';
    const TView& v = *e.View;
    out += "  bounds ";
    AppendBounds(out, TRect(v.Origin, v.Origin + v.Size));
    out += '\n';
    if (e.Attached) {
        // 0 covers both a missing owner and an owner that is not among the entries; either way the
        // line says "none".
        const int owner = links.NumberOf(e.Owner);
        out += "  attached to " +
               (owner != 0 ? "control " + std::to_string(owner) : std::string("none")) + "\n";
    }
    for (int attached : links.AttachedOf(e.View)) {
        out += "  has attached control ";
        AppendNumber(out, attached);
        out += '\n';
    }
    // Fields are read out of the record, so an empty one ends the block here, after the bounds and
    // links.
    if (e.Kind == nullptr || e.Props.empty())
        return;
    if (e.Kind->Fields.empty()) {
        DumpBytes(out, e.Props);
        return;
    }
    for (const TPropField& f : e.Kind->Fields) DumpField(out, f, e.Props);
}

}  // namespace

std::string DumpDesign(TProtoDialog& dialog) {
    std::string out;
    out += "title " + QuotedText(dialog.Title) + "\n";
    out += "bounds " + Bounds(dialog.DesignedBounds()) + "\n";
    out += std::string("zoomed ") + (dialog.IsDesignZoomed() ? "yes" : "no") + "\n";
    out += "flags " + WindowFlags(dialog.Flags) + "\n";
    const std::vector<TDesignEntry> entries = DesignEntries(dialog);
    out += "controls " + std::to_string(entries.size()) + "\n";
    const TLinks links(entries);
    for (const TDesignEntry& e : entries) DumpControlTo(out, e, links);
    return out;
}

std::string DumpControl(const TDesignEntry& e, std::span<const TDesignEntry> all) {
    std::string out;
    // The temporary links last until the call returns, which is as long as the spans taken from
    // them are used.
    DumpControlTo(out, e, TLinks(all));
    return out;
}
