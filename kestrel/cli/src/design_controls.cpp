/*
 * Lists a dialog's controls as numbered entries, each with its view, kind, property record and
 * attachment, for code that checks or prints a design. The text helpers turn CP437 strings into
 * quoted UTF-8 that stays on one line. Entries point at the dialog's own views, so they can be
 * used only while those views exist.
 */
#include "kestrelc/design_controls.h"

#include "kestrel/attachment.h"
#include "kestrel/control_kinds.h"
#include "kestrel/control_order.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/view_type_test.h"
#include "tv/cp437.h"

std::vector<TDesignEntry> DesignEntries(TProtoDialog& dialog) {
    std::vector<TDesignEntry> entries;
    TViewTypeTest<const TAttachment> attachment;
    const std::vector<TView*> controls = ControlsInOrder(dialog);
    entries.reserve(controls.size());
    for (TView* v : controls) {
        TDesignEntry e;
        // Taken before the push, so the first control is 1 and the numbers have no gaps; 0 stays
        // free to mean no control.
        e.Number = int(entries.size()) + 1;
        e.View = v;
        e.Kind = KindOfView(*v);
        if (e.Kind != nullptr && e.Kind->PropsOf != nullptr)
            e.Props = e.Kind->PropsOf(*v);
        if (const TAttachment* a = attachment.Cast(v)) {
            e.Attached = true;
            e.Owner = a->AttachedTo();
        }
        entries.push_back(e);
    }
    return entries;
}

std::string_view KindName(const TDesignEntry& e) {
    return e.Kind != nullptr ? e.Kind->Name : std::string_view("other view");
}

std::string QuotedText(std::string_view cp437) {
    std::string out;
    AppendQuotedText(out, cp437);
    return out;
}

void AppendQuotedText(std::string& out, std::string_view cp437) {
    static const char hex[] = "0123456789ABCDEF";
    auto plain = [](uint8_t b) { return b >= 0x20 && b < 0x7F && b != '"' && b != '\\'; };
    out += '"';
    for (size_t i = 0; i < cp437.size();) {
        // A run of bytes that stand as they are, in one piece.
        size_t end = i;
        while (end < cp437.size() && plain(uint8_t(cp437[end]))) ++end;
        out.append(cp437.substr(i, end - i));
        if (end == cp437.size())
            break;
        const char ch = cp437[end];
        // char may be signed: byte 0xE1 would then be negative, pass the control character test
        // below and index hex before its start.
        const auto b = uint8_t(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (b < 0x20 || b == 0x7F) {
            out += "\\x";
            out += hex[b >> 4];
            out += hex[b & 15];
        } else {
            AppendCp437AsUtf8(out, b);
        }
        i = end + 1;
    }
    out += '"';
}
