/*
 * Turns a loaded dialog into plain text and returns it as one string; nothing is printed here.
 * DumpDesign writes the dialog's own facts, then gathers the list of entries once and hands both
 * an entry and the whole list to DumpControl, which searches the list to resolve links between
 * controls. A control's record is then written field by field if its kind names fields, else as
 * raw bytes.
 */
#include "kestrelc/design_dump.h"

#include <cstdio>

#include "kestrel/control_kinds.h"
#include "kestrel/prop_field_list.h"
#include "kestrel/proto_dialog.h"
#include "kestrelc/design_controls.h"

namespace {

// Four 32-bit numbers of up to 11 characters, 7 marks and the ending zero make 52 bytes at most,
// so the buffer holds any rectangle.
std::string Bounds(const TRect& r) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%d,%d)-(%d,%d)", r.A.X, r.A.Y, r.B.X, r.B.Y);
    return buf;
}

std::string WindowFlags(uint8_t flags) {
    static const struct {
        uint8_t Bit;
        const char* Name;
    } names[] = {{wfMove, "wfMove"}, {wfGrow, "wfGrow"}, {wfClose, "wfClose"}, {wfZoom, "wfZoom"}};
    std::string out;
    // Keeps the bits no name has accounted for, so that none is lost from the text: wfMove
    // together with an unnamed bit 0x40 gives "wfMove 0x40".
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

// The number comes first, then the boxes it checks, counted from 0: 5 gives "5 (0 2)". Bits above
// 15 show in the number only, so 65536 gives "65536 (none)".
std::string CheckSetText(int32_t set) {
    std::string boxes;
    for (int bit = 0; bit < 16; ++bit)
        if (set & (1 << bit))
            boxes += (boxes.empty() ? "" : " ") + std::to_string(bit);
    return std::to_string(set) + (boxes.empty() ? " (none)" : " (" + boxes + ")");
}

void DumpField(std::string& out, const TPropField& f, std::span<const std::byte> record) {
    for (int i = 0; i < f.Count; ++i) {
        out += "  ";
        out += f.Name;
        if (f.Count > 1)
            out += "[" + std::to_string(i) + "]";
        out += " ";
        switch (f.Format) {
            case TPropFormat::ShortName:
            case TPropFormat::LongText:
                out += QuotedText(PropText(record, f, i));
                break;
            case TPropFormat::Number:
            case TPropFormat::Choice:
                out += std::to_string(PropValue(record, f));
                break;
            case TPropFormat::CheckSet:
                out += CheckSetText(PropValue(record, f));
                break;
        }
        out += "\n";
    }
}

// A record whose kind names no fields: its bytes, sixteen a line.
void DumpBytes(std::string& out, std::span<const std::byte> record) {
    out += "  record " + std::to_string(record.size()) + " bytes\n";
    // The inner loop stops at the end of the record as well, so 20 bytes make a line of 16 and one
    // of 4.
    for (size_t i = 0; i < record.size(); i += 16) {
        out += "  bytes";
        for (size_t j = i; j < record.size() && j < i + 16; ++j) {
            char buf[4];
            std::snprintf(buf, sizeof buf, " %02X", unsigned(record[j]));
            out += buf;
        }
        out += "\n";
    }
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
    for (const TDesignEntry& e : entries) out += DumpControl(e, entries);
    return out;
}

std::string DumpControl(const TDesignEntry& e, std::span<const TDesignEntry> all) {
    std::string out = "control " + std::to_string(e.Number) + " " + std::string(KindName(e)) + "\n";
    const TView& v = *e.View;
    out += "  bounds " + Bounds(TRect(v.Origin, v.Origin + v.Size)) + "\n";
    if (e.Attached) {
        // Number 0 stands for an owner that is not in the list, which is why it is written as
        // "none".
        const int owner = EntryNumber(all, e.Owner);
        out += "  attached to " +
               (owner != 0 ? "control " + std::to_string(owner) : std::string("none")) + "\n";
    }
    // The same link seen from the owner's side; an entry knows only its own owner, so the whole
    // list is searched.
    for (const TDesignEntry& other : all)
        if (other.Attached && other.Owner == e.View)
            out += "  has attached control " + std::to_string(other.Number) + "\n";
    // Kind is tested for null here, before the lines below read its fields.
    if (e.Kind == nullptr || e.Props.empty())
        return out;
    if (e.Kind->Fields.empty()) {
        DumpBytes(out, e.Props);
        return out;
    }
    for (const TPropField& f : e.Kind->Fields) DumpField(out, f, e.Props);
    return out;
}
