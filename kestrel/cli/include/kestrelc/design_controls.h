// The controls of a design as kestrelc's commands number and name them: in
// the design's order (the order the source writer visits), counted from 1,
// attached views among them, each with its kind from the table of kinds and
// the bytes of its property record. Everything points into the dialog, which
// owns it; the list is valid while the dialog is unchanged.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TProtoDialog;
class TView;
struct TControlKind;

struct TDesignEntry {
    // 1 for the first control.
    int Number = 0;
    TView* View = nullptr;
    // Nil for a view of no kind the designer makes.
    const TControlKind* Kind = nullptr;
    // The property record's bytes; empty for a kind without one.
    std::span<const std::byte> Props;
    // The control an attached view belongs to (a label's link), nil for
    // other views; Attached says whether the view is an attached one at all.
    bool Attached = false;
    TView* Owner = nullptr;
};

std::vector<TDesignEntry> DesignEntries(TProtoDialog& dialog);

// The kind's name ("Static text"), or "other view".
std::string_view KindName(const TDesignEntry& e);

// The text of a short name or text field as a quoted string: the characters
// as UTF-8, a double quote and a backslash escaped with a backslash, control
// bytes as \xNN.
std::string QuotedText(std::string_view cp437);
// The same appended to out.
void AppendQuotedText(std::string& out, std::string_view cp437);
