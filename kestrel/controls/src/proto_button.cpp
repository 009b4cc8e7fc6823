/*
 * Implements the button shown in the designer, which is edited through a dialog table, written out
 * as source code and copied as a plain TButton. Props holds what the user entered, and the rest
 * follows from it: Apply derives flags, title and width, while WriteCode and MakeCopy read texts
 * and values straight from it. The button on screen carries an inert command and ignores
 * default-button changes, so it keeps its look while the user works on the dialog.
 */
#include "kestrel/proto_button.h"

#include <cstddef>
#include <memory>

#include "kestrel/code_pieces.h"
#include "kestrel/commands.h"
#include "kestrel/design_state.h"
#include "kestrel/help_contexts.h"
#include "kestrel/messages.h"
#include "kestrel/prop_dialog_builder.h"
#include "kestrel/prop_field_list.h"
#include "kestrel/source_file.h"

// Made on first use and shared by later calls. Links name rows by the numbers in the comments, so
// a row added in the middle shifts the numbers after it. Rows that carry data must follow the
// order of the fields in TButtonProps.
const TPropDialogTable& TProtoButton::DialogTable() {
    static const TPropDialogTable table = [] {
        const TNamedFields f{PropFields()};
        // clang-format off
        TPropDialogTable t{"Button", TRect(17, 1, 60, 22), {
            /* 1 */ InputLineRow(TRect(3, 3, 29, 4), hcNoContext, f["Text"]),
            /* 2 */ LabelRow(TRect(2, 2, 14, 3), "Button ~T~ext", 1),
            /* 3 */ NumInputRow(TRect(3, 6, 29, 7), 0, 26, hcButtonWidth, f["Width"]),
            /* 4 */ LabelRow(TRect(2, 5, 15, 6), "Button ~W~idth", 3),
        }};
        /* 5 to 9 */ AppendHelpContextRows(t.Rows, {TRect(3, 9, 29, 10), TRect(2, 8, 15, 9),
            TRect(30, 9, 37, 10), TRect(29, 8, 35, 9), TRect(37, 9, 40, 10), "Value"}, f.Fields);
        t.Rows.insert(t.Rows.end(), {
            /* 10 */ InputLineRow(TRect(3, 12, 29, 13), hcCommand, f["CommandName"]),
            /* 11 */ LabelRow(TRect(2, 11, 10, 12), "~C~ommand", 10),
            /* 12 */ NumInputRow(TRect(30, 12, 37, 13), 0, 65535, hcCommand, f["CommandValue"]),
            /* 13 */ ComboBoxRow(TRect(37, 12, 40, 13), 10, 12, CommandNameList),
            /* 14 */ LabelRow(TRect(29, 11, 35, 12), "Value", 12),
            /* 15 */ CheckBoxesRow(TRect(5, 15, 22, 19), {"bf~N~ormal", "bf~D~efault", "bf~L~eftJust", "bf~B~roadcast"},
                                   hcNoContext, f["FlagBoxes"]),
            /* 16 */ LabelRow(TRect(4, 14, 10, 15), "~F~lags", 15),
            /* 17 */ ButtonRow(TRect(26, 15, 36, 17), "Cancel", cmCancel, bfNormal),
            /* 18 */ ButtonRow(TRect(26, 18, 36, 20), "O~K~", cmOK, bfDefault),
        });
        // clang-format on
        return t;
    }();
    return table;
}

// Listed in the order of the record with no gaps, as FieldListFault demands. The dialog table
// looks fields up by these names and throws if one is missing.
std::span<const TPropField> TProtoButton::PropFields() {
    static const TPropField fields[] = {
        {"Text", offsetof(TButtonProps, Text), TPropFormat::ShortName, 1, true},
        {"Width", offsetof(TButtonProps, Width), TPropFormat::Number},
        {"HelpContext", offsetof(TButtonProps, HelpContext), TPropFormat::ShortName},
        {"HelpContextValue", offsetof(TButtonProps, HelpContextValue), TPropFormat::Number},
        {"CommandName", offsetof(TButtonProps, CommandName), TPropFormat::ShortName},
        {"CommandValue", offsetof(TButtonProps, CommandValue), TPropFormat::Number},
        {"FlagBoxes", offsetof(TButtonProps, FlagBoxes), TPropFormat::CheckSet},
    };
    return fields;
}

std::unique_ptr<TDialog> TProtoButton::NewPropertyDialog() const {
    return BuildPropertyDialog(DialogTable());
}

// The check boxes start with bfNormal, which has no bit of its own, so the shift drops it and the
// next three land on their flags. Boxes 2 and 4 checked give 10, shifted 5, which is bfDefault
// with bfBroadcast.
uint8_t ButtonFlags(TCheckSet flagBoxes) {
    return uint8_t((flagBoxes >> 1) & (bfDefault | bfLeftJust | bfBroadcast));
}

std::string ButtonFlagsText(TCheckSet flagBoxes) {
    static const char* const base[] = {"bfNormal", "bfDefault", "bfLeftJust",
                                       "bfDefault+bfLeftJust"};
    uint8_t f = ButtonFlags(flagBoxes);
    // The two low flags make an index from 0 to 3. Flags of 5 pick "bfDefault" and become
    // "bfBroadcast+bfDefault"; bfBroadcast alone gives "bfBroadcast+bfNormal".
    std::string text = base[f & (bfDefault | bfLeftJust)];
    if (f & bfBroadcast)
        text = "bfBroadcast+" + text;
    return text;
}

int16_t ButtonWidth(const TButtonProps& props) {
    // A width of 0 asks for one that fits the text: "Quit" gives 8.
    if (props.Width != 0)
        return Low16(props.Width);
    return int16_t(props.Text.Get().size() + 4);
}

// The command the user chose stays in Props; this button gets cmInertButton, so pressing it in the
// designer does not send the real one.
TProtoButton::TProtoButton(const TRect& bounds, std::string_view title)
    : TProtoKind(bounds, title, cmInertButton, uint8_t(0)) {}

TProtoButton::TProtoButton(TStream& S) : TProtoKind(S) {
    // The same ranges as the dialog's number lines. A value outside them fails the load, because
    // Low16 later narrows these numbers to 16 bits.
    if (S.Status == stOk &&
        (!InRange(Props.Width, 0, 26) || !InRange(Props.HelpContextValue, 0, 65535) ||
         !InRange(Props.CommandValue, 0, 65535)))
        S.Error(stReadError, 0);
}

// Returns null if the dialog is cancelled or no dialog is being designed.
TProtoButton* TProtoButton::Init() {
    // Title and width are provisional, as Apply replaces both from Props; the position and the
    // height of 2 stay.
    std::unique_ptr<TProtoButton> b(new TProtoButton(TRect(20, 19, 35, 21), "X"));
    b->Props.Text.Set("");
    b->Props.Width = 0;
    b->Props.HelpContext.Set("hcNoContext");
    b->Props.HelpContextValue = 0;
    b->Props.CommandName.Set("cmCancel");
    b->Props.CommandValue = cmCancel;
    b->Props.FlagBoxes = 0;
    // The cast holds because AddControl returns the very view it was given.
    return static_cast<TProtoButton*>(AddControl(std::move(b)));
}

void TProtoButton::Edit() {
    if (!EnoughMemory())
        return;  // the one kind whose refused dialog is no edit
    TProtoKind::Edit();
}

// Only the width is derived; the height stays as it is.
void TProtoButton::Apply() {
    Flags = ButtonFlags(Props.FlagBoxes);
    Title = Props.Text.Get();
    Size.X = ButtonWidth(Props);
}

void TProtoButton::WriteCode(TSourceFile& out) {
    out.Write("control = new TButton");
    WriteBounds(out, Origin, Size);
    out.Write(", ");
    WriteQuoted(out, Props.Text.Get());
    out.Write(", ");
    // The command goes out by name, so the written source needs that name declared; the number in
    // Props serves MakeCopy.
    out.Write(Props.CommandName.Get());
    out.Write(", ");
    out.Write(ButtonFlagsText(Props.FlagBoxes));
    out.WriteLine(");");
    WriteHelpCtx(out, Props.HelpContext.Get());
    WriteInsert(out);
}

void TProtoButton::HandleEvent(TEvent& event) {
    // Other buttons send these when they take or lose the focus, and a default button would change
    // its look in response.
    if (event.What == evBroadcast &&
        (event.Command == cmGrabDefault || event.Command == cmReleaseDefault))
        return;
    TProtoKind::HandleEvent(event);
}

// A focus change can make the base class turn the default mark on or off. The old value is put
// back, with a redraw only if it had changed.
void TProtoButton::SetState(uint16_t aState, bool enable) {
    const bool amDefault = AmDefault;
    TProtoKind::SetState(aState, enable);
    if (AmDefault != amDefault) {
        AmDefault = amDefault;
        DrawView();
    }
}

// Built from Props, since the command and flags of the live button serve the designer; the copy
// has the real command.
std::unique_ptr<TView> TProtoButton::MakeCopy() const {
    auto copy = std::make_unique<TButton>(TRect(Origin, Origin + Size), Props.Text.Get(),
                                          uint16_t(Low16(Props.CommandValue)),
                                          ButtonFlags(Props.FlagBoxes));
    copy->HelpCtx = uint16_t(Low16(Props.HelpContextValue));
    return copy;
}
