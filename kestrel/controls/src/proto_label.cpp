/*
 * Handles labels in a dialog design, which are tied to the control they name. A new label takes
 * its control from the current selection, and attaches to it so that the two stay connected. A
 * loaded label attaches only after its link has been resolved and checked. Generated code and
 * try-out copies both need the linked control first, so the label follows it in either case.
 */
#include "kestrel/proto_label.h"

#include <cstddef>
#include <memory>

#include "kestrel/code_pieces.h"
#include "kestrel/commands.h"
#include "kestrel/design_interaction.h"
#include "kestrel/design_state.h"
#include "kestrel/help_contexts.h"
#include "kestrel/messages.h"
#include "kestrel/prop_dialog_builder.h"
#include "kestrel/prop_field_list.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/source_file.h"
#include "tv/button.h"
#include "tv/msgbox.h"

const TPropDialogTable& TProtoLabel::DialogTable() {
    static const TPropDialogTable table = [] {
        const TNamedFields f{PropFields()};
        // clang-format off
        return TPropDialogTable{"Label", TRect(23, 4, 57, 16), {
            /* 1 */ InputLineRow(TRect(5, 3, 29, 4), hcNoContext, f["Text"]),
            /* 2 */ LabelRow(TRect(10, 2, 25, 3), "Label ~T~ext", 1),
            /* 3 */ InputLineRow(TRect(5, 6, 29, 7), hcClassName, f[pfClassName]),
            /* 4 */ LabelRow(TRect(10, 5, 25, 6), "C~l~ass Name", 3),
            /* 5 */ ButtonRow(TRect(5, 9, 13, 11), "Cancel", cmCancel, bfNormal),
            /* 6 */ ButtonRow(TRect(21, 9, 29, 11), "O~k~", cmOK, bfDefault),
        }};
        // clang-format on
    }();
    return table;
}

std::span<const TPropField> TProtoLabel::PropFields() {
    static const TPropField fields[] = {
        {"Text", offsetof(TLabelProps, Text), TPropFormat::ShortName, 1, true},
        {"ClassName", offsetof(TLabelProps, ClassName), TPropFormat::ShortName},
    };
    return fields;
}

std::unique_ptr<TDialog> TProtoLabel::NewPropertyDialog() const {
    return BuildPropertyDialog(DialogTable());
}

// Null gives false, because dynamic_cast of a null pointer is null. Callers use this as their null
// test too.
bool MayBeLabelled(const TView* v) {
    auto* c = dynamic_cast<const TDesignControl*>(v);
    return c != nullptr && !c->IsPassive();
}

// The single blank stands in until Apply sets the real text. The link is cast across to
// TAttachable, the side that keeps track of attachments.
TProtoLabel::TProtoLabel(const TRect& bounds, TView* link)
    : TProtoKind(bounds, " ", link), TAttachment(static_cast<TView&>(*this)) {
    AttachTo(dynamic_cast<TAttachable*>(link));
}

// No attachment is made while reading; PeersResolved does that once Link can be checked.
TProtoLabel::TProtoLabel(TStream& S) : TProtoKind(S), TAttachment(static_cast<TView&>(*this)) {}

namespace {

// The control a new label is for, or nil after telling the user why none.
TView* LinkForNewLabel(TProtoDialog& d) {
    TView* selected = SelectedControl(d);
    if (selected == nullptr) {
        ErrorBox("No current view to attach a Label to");
        return nullptr;
    }
    auto* label = dynamic_cast<TProtoLabel*>(selected);
    // A selected label gets through here even if it may not be labelled itself, since its own
    // control is used below.
    if (label == nullptr && !MayBeLabelled(selected)) {
        ErrorBox("Selected view cannot have a label");
        return nullptr;
    }
    if (MessageBox("Label will be attached to selected view", mfInformation | mfOKCancel) != cmOK)
        return nullptr;
    // A label of a label labels the same control.
    TView* link = label != nullptr ? label->Link : selected;
    // The control taken from another label has not been checked yet: it may be null or belong to
    // another owner. MayBeLabelled comes first and keeps a null link from being followed.
    return MayBeLabelled(link) && link->Owner == &d ? link : nullptr;
}

}  // namespace

TProtoLabel* TProtoLabel::Init() {
    TProtoDialog* d = Design().ProtoDialog();
    if (d == nullptr)
        return nullptr;
    // The user is asked before anything is created, so a refusal leaves nothing to undo.
    TView* link = LinkForNewLabel(*d);
    if (link == nullptr)
        return nullptr;
    std::unique_ptr<TProtoLabel> l(new TProtoLabel(TRect(50, 5, 52, 6), link));
    l->Props.ClassName.Set("TLabel");
    l->Props.Text.Set("");
    auto* label = static_cast<TProtoLabel*>(AddControl(std::move(l)));
    if (label != nullptr)
        label->Select();
    return label;
}

void TProtoLabel::Apply() {
    std::string_view text = Props.Text.Get();
    Text = text;
    // The width is the text without its tildes plus one column: "~Name~" has 4 visible characters
    // and gives 5.
    Size.X = int16_t(TildeFreeLength(text) + 1);
}

// While designing, the label lights up when it is itself selected. In try mode Light is left to
// TLabel.
void TProtoLabel::Draw() {
    if (!HaveDesign() || !Design().TryMode())
        Light = GetState(sfSelected);
    TLabel::Draw();
}

void TProtoLabel::SetState(uint16_t aState, bool enable) {
    TLabel::SetState(aState, enable);
    // Draw depends on sfSelected, so a change of that state needs a redraw.
    if (aState & sfSelected)
        DrawView();
}

// The last argument written is the variable control, so this text is right only directly after the
// linked control's code. WritesAfter names that control for the ordering.
void TProtoLabel::WriteCode(TSourceFile& out) {
    out.WriteLine("  dlg->insert(");
    out.Write("     new ");
    out.Write(Props.ClassName.Get());
    WriteBounds(out, Origin, Size);
    out.Write(", ");
    WriteQuoted(out, Props.Text.Get());
    out.Write(", control));\r\n");
    out.WriteLine();
}

const TView* TProtoLabel::WritesAfter() const {
    return Link;
}

// Answers only for the copy of its own control, and once per round. The new label links to that
// copy, not to the control in the design.
std::unique_ptr<TView> TProtoLabel::CopyAttached(const TCopyPair& pair) {
    if (CopyHandedOut || Link == nullptr || pair.Copied != Link)
        return nullptr;
    CopyHandedOut = true;
    return std::make_unique<TLabel>(TRect(Origin, Origin + Size), Props.Text.Get(), pair.Copy);
}

void TProtoLabel::ResetCopied() {
    CopyHandedOut = false;
}

// The link must be set, lie in the same owner and accept a label before the attachment is made. A
// refused label stays unattached.
bool TProtoLabel::PeersResolved() {
    if (Link == nullptr || Link->Owner != Owner || !MayBeLabelled(Link))
        return false;
    AttachTo(dynamic_cast<TAttachable*>(Link));
    return true;
}

void TProtoLabel::DropPeerLinks() {
    // Leaves the control's attachments before the link is forgotten, so that neither side still
    // refers to the other.
    Detach();
    Link = nullptr;
}
