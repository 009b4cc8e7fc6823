// The table of control kinds: one row per design-time class. It is the one
// source of the Add menu (its items in the order of the rows, with their
// texts and help contexts), of the commands that are Add commands and of the
// kinds' stream registrations; the application and the tests read it. A new
// kind is one row here (src/control_kinds.cpp) and one file of its
// particulars.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <typeinfo>

class TView;
struct TPropDialogTable;
struct TPropField;

struct TControlKind {
    // The kind's name: its Add menu item without the tildes.
    std::string_view Name;
    // The Add menu item: its text with the "~x~" hot key, and its help
    // context; empty and 0 for a kind only ever made by its owner (history,
    // scroll bar).
    std::string_view MenuText = {};
    uint16_t MenuHelpCtx = 0;
    // The Add command; 0 for a kind only ever made by its owner.
    uint16_t AddCommand = 0;
    // The object type in design files.
    uint16_t StreamType = 0;
    const std::type_info& Class;
    // Add: runs the property dialog and returns the new control inserted into
    // the dialog under design, or nil (see AddControl). Nil for attached kinds.
    TView* (*Add)() = nullptr;
    // Registers Class under StreamType once (RegisterTypeOnce). The
    // application registers the kinds in the order of their stream types.
    void (*Register)() = nullptr;
    // The property dialog and the size of the record it fills; nil and 0 for
    // a kind without one.
    const TPropDialogTable* Dialog = nullptr;
    size_t PropsSize = 0;
    // The record's fields by name (prop_field_list.h): the kind's
    // PropFields() when it has one, otherwise empty.
    std::span<const TPropField> Fields = {};
    // The bytes of the property record of v, a view of Class; empty for a
    // kind without a record. They belong to v.
    std::span<const std::byte> (*PropsOf)(const TView& v) = nullptr;
};

// Every kind, in the order of the rows: the order of the Add menu, each
// attached kind after its owner.
std::span<const TControlKind> ControlKinds();
// The kind whose Add command is command; nil when none.
const TControlKind* KindForAddCommand(uint16_t command);
// Whether command is the Add command of a kind of the table.
bool IsAddCommand(uint16_t command);
// The kind of the view v (its class is the row's Class); nil for any other
// view.
const TControlKind* KindOfView(const TView& v);
