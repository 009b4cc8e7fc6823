/*
 * Holds one table that describes the kinds of control the designer knows, and looks rows up in it
 * by Add command or by the class of a view. Small templates turn each class into plain function
 * pointers and spans, so callers can create, register and inspect a control without naming its
 * type. The table's order is not the order of stream registration; that is what the position in
 * each row gives.
 */
#include "kestrel/control_kinds.h"

#include <type_traits>

#include "kestrel/commands.h"
#include "kestrel/prop_field_list.h"
#include "kestrel/proto_button.h"
#include "kestrel/proto_check_boxes.h"
#include "kestrel/proto_history.h"
#include "kestrel/proto_input_line.h"
#include "kestrel/proto_label.h"
#include "kestrel/proto_list_box.h"
#include "kestrel/proto_radio_buttons.h"
#include "kestrel/proto_static_text.h"
#include "tv/stream_rec.h"

namespace {

template <class Kind>
TView* AddKind() {
    return Kind::Init();
}

template <class Kind>
void RegisterKind() {
    RegisterTypeOnce<Kind>(Kind::StreamType);
}

// A kind that has no PropFields function still compiles and gets an empty list.
template <class Kind>
std::span<const TPropField> FieldsOf() {
    if constexpr (requires { Kind::PropFields(); })
        return Kind::PropFields();
    else
        return {};
}

// The span points into v itself, so it is valid only while v lives. It is empty when v is not a
// Kind or when the record has no members.
template <class Kind>
std::span<const std::byte> PropsBytes(const TView& v) {
    const auto* k = dynamic_cast<const Kind*>(&v);
    if constexpr (requires { sizeof(typename Kind::Props_t); }) {
        if (k != nullptr && !std::is_empty_v<typename Kind::Props_t>)
            return std::as_bytes(std::span(&k->Props, 1));
    }
    return {};
}

// Calls DialogTable() while kinds is being initialised and keeps the address of the result, so
// that function must return an object that outlives the call.
template <class Kind>
TControlKind Row(std::string_view name, uint16_t addCommand, int position) {
    return {name,
            addCommand,
            Kind::StreamType,
            typeid(Kind),
            &AddKind<Kind>,
            &RegisterKind<Kind>,
            position,
            &Kind::DialogTable(),
            sizeof(typename Kind::Props_t),
            FieldsOf<Kind>(),
            &PropsBytes<Kind>};
}

// A kind only ever made by its owner: no Add command, no dialog.
template <class Kind>
TControlKind AttachedRow(std::string_view name, int position) {
    return {name,    0, Kind::StreamType, typeid(Kind),     nullptr, &RegisterKind<Kind>, position,
            nullptr, 0, FieldsOf<Kind>(), &PropsBytes<Kind>};
}

// The designer's stream types are registered in this order of positions:
// 0 TProtoDialog, 1 TFrame, 2 TProtoButton, 3 TProtoBackground,
// 4 TProtoCheckBoxes, 5 TProtoLabel, 6 TProtoInputLine, 7 TProtoRadioButtons,
// 8 TProtoStaticText, 9 TProtoListBox, 10 TProtoScrollBar, 11 TScrollBar,
// 12 TProtoHistory.
const TControlKind kinds[] = {
    Row<TProtoCheckBoxes>("Check boxes", cmAddCheckBoxes, 4),
    Row<TProtoRadioButtons>("Radio buttons", cmAddRadioButtons, 7),
    Row<TProtoStaticText>("Static text", cmAddStaticText, 8),
    Row<TProtoListBox>("List box", cmAddListBox, 9),
    AttachedRow<TProtoScrollBar>("Scroll bar", 10),
    Row<TProtoInputLine>("Input line", cmAddInputLine, 6),
    AttachedRow<TProtoHistory>("History", 12),
    Row<TProtoButton>("Button", cmAddButton, 2),
    Row<TProtoLabel>("Label", cmAddLabel, 5),
};

}  // namespace

std::span<const TControlKind> ControlKinds() {
    return kinds;
}

const TControlKind* KindForAddCommand(uint16_t command) {
    // Attached rows carry command 0, so without this check 0 would find the scroll bar row.
    if (command == 0)
        return nullptr;
    for (const TControlKind& k : kinds)
        if (k.AddCommand == command)
            return &k;
    return nullptr;
}

const TControlKind* KindOfView(const TView& v) {
    // Compares the exact dynamic type: a view of a class derived from a listed kind is not found.
    for (const TControlKind& k : kinds)
        if (typeid(v) == k.Class)
            return &k;
    return nullptr;
}
