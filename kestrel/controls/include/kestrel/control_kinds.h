// The table of control kinds: one row per design-time class, read by the
// application's Add commands, by the stream registrations and by the tests.
// A new kind is one row here (src/control_kinds.cpp) and one file of its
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
    // The kind as the Add menu names it.
    std::string_view Name;
    // The Add command; 0 for a kind only ever made by its owner (history,
    // scroll bar).
    uint16_t AddCommand;
    // The object type in design files.
    uint16_t StreamType;
    const std::type_info& Class;
    // Add: runs the property dialog and returns the new control inserted into
    // the dialog under design, or nil (see AddControl). Nil for attached kinds.
    TView* (*Add)();
    // Registers Class under StreamType once (RegisterTypeOnce).
    void (*Register)();
    // The place of the registration in the designer's list of stream types
    // (counted from 0), which also holds types that are no control kinds.
    int RegistrationPosition;
    // The property dialog and the size of the record it fills; nil and 0 for
    // a kind without one.
    const TPropDialogTable* Dialog;
    size_t PropsSize;
    // The record's fields by name (prop_field_list.h): the kind's
    // PropFields() when it has one, otherwise empty.
    std::span<const TPropField> Fields;
    // The bytes of the property record of v, a view of Class; empty for a
    // kind without a record. They belong to v.
    std::span<const std::byte> (*PropsOf)(const TView& v);
};

// Every kind, in the order of the rows.
std::span<const TControlKind> ControlKinds();
// The kind whose Add command is command; nil when none.
const TControlKind* KindForAddCommand(uint16_t command);
// The kind of the view v (its class is the row's Class); nil for any other
// view.
const TControlKind* KindOfView(const TView& v);
