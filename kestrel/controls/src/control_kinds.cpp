/*
 * Ties each design-time control class to one row of a constant table, so that other code can add,
 * register, recognise and read controls without naming their classes. The templates turn a class's
 * static members into plain function pointers and values of one common shape, and the table
 * instantiates them for each kind. The lookups then scan the rows in order and hand out pointers
 * into the table, which callers must not free.
 */
#include "kestrel/control_kinds.h"

#include <type_traits>

#include "kestrel/commands.h"
#include "kestrel/help_contexts.h"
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

// Gives the differently typed Init functions one signature; nil passes through when the user did
// not confirm.
template <class Kind>
TView* AddKind() {
    return Kind::Init();
}

template <class Kind>
void RegisterKind() {
    RegisterTypeOnce<Kind>(Kind::StreamType);
}

// A kind without PropFields still compiles and gets an empty span.
template <class Kind>
std::span<const TPropField> FieldsOf() {
    if constexpr (requires { Kind::PropFields(); })
        return Kind::PropFields();
    else
        return {};
}

// The bytes are a view into v, not a copy, so they last only as long as it does. A view of another
// class gives an empty span; an input line gives its 91 bytes.
template <class Kind>
std::span<const std::byte> PropsBytes(const TView& v) {
    const auto* k = dynamic_cast<const Kind*>(&v);
    if constexpr (requires { sizeof(typename Kind::Props_t); }) {
        if (k != nullptr && !std::is_empty_v<typename Kind::Props_t>)
            return std::as_bytes(std::span(&k->Props, 1));
    }
    return {};
}

template <class Kind>
TControlKind Row(std::string_view name, std::string_view menuText, uint16_t menuHelpCtx,
                 uint16_t addCommand) {
    // Filled by position: the order here and in AttachedRow must follow TControlKind's members.
    return {name,
            menuText,
            menuHelpCtx,
            addCommand,
            Kind::StreamType,
            typeid(Kind),
            &AddKind<Kind>,
            &RegisterKind<Kind>,
            &Kind::DialogTable(),
            sizeof(typename Kind::Props_t),
            FieldsOf<Kind>(),
            &PropsBytes<Kind>};
}

// A kind only ever made by its owner: no Add menu item, no dialog.
template <class Kind>
TControlKind AttachedRow(std::string_view name) {
    return {name,
            {},
            0,
            0,
            Kind::StreamType,
            typeid(Kind),
            nullptr,
            &RegisterKind<Kind>,
            nullptr,
            0,
            FieldsOf<Kind>(),
            &PropsBytes<Kind>};
}

// The rows in the order of the Add menu.
const TControlKind kinds[] = {
    Row<TProtoStaticText>("Static text", "~S~tatic text", hcAddStaticText, cmAddStaticText),
    Row<TProtoInputLine>("Input line", "~I~nput line", hcAddInputLine, cmAddInputLine),
    AttachedRow<TProtoHistory>("History"),
    Row<TProtoButton>("Button", "~B~utton", hcAddButton, cmAddButton),
    Row<TProtoCheckBoxes>("Check boxes", "~C~heck boxes", hcAddCheckBoxes, cmAddCheckBoxes),
    Row<TProtoRadioButtons>("Radio buttons", "~R~adio buttons", hcAddRadioButtons,
                            cmAddRadioButtons),
    Row<TProtoListBox>("List box", "List bo~x~", hcAddListBox, cmAddListBox),
    AttachedRow<TProtoScrollBar>("Scroll bar"),
    Row<TProtoLabel>("Label", "~L~abel", hcAddLabel, cmAddLabel),
};

}  // namespace

std::span<const TControlKind> ControlKinds() {
    return kinds;
}

const TControlKind* KindForAddCommand(uint16_t command) {
    // Attached rows carry 0 as their command, so without this test 0 would find the history row.
    if (command == 0)
        return nullptr;
    for (const TControlKind& k : kinds)
        if (k.AddCommand == command)
            return &k;
    return nullptr;
}

bool IsAddCommand(uint16_t command) {
    return KindForAddCommand(command) != nullptr;
}

// Matches the exact dynamic type: a plain framework view, or a class derived from a kind, gives
// nil.
const TControlKind* KindOfView(const TView& v) {
    for (const TControlKind& k : kinds)
        if (typeid(v) == k.Class)
            return &k;
    return nullptr;
}
