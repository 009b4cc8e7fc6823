/*
 * Gives a dialog its design-time form while one object lives. The constructor locks it, saves
 * Flags, HelpCtx and Options, and during a trial also reinserts the background and broadcasts the
 * trial's end; the destructor undoes this before unlocking. With a null dialog both do nothing.
 */
#include "kestrel/designed_form.h"

#include "kestrel/commands.h"
#include "kestrel/design_state.h"
#include "kestrel/help_contexts.h"
#include "kestrel/proto_background.h"
#include "kestrel/proto_dialog.h"

TDesignedForm::TDesignedForm(TProtoDialog* d) : Dialog(d) {
    if (Dialog == nullptr)
        return;
    Dialog->Lock();
    ModeFlags = Dialog->Flags;
    ModeHelpCtx = Dialog->HelpCtx;
    ModeOptions = Dialog->Options;
    TProtoBackground* background = Dialog->Background;
    // Try mode alone does not prove the background was taken out; one that still has an owner must
    // not be inserted twice.
    Trying =
        HaveDesign() && Design().TryMode() && background != nullptr && background->Owner == nullptr;
    if (Trying) {
        // Back directly in front of the frame, where a trial took it from.
        Dialog->InsertBefore(background, Dialog->Frame != nullptr && Dialog->Frame->Owner == Dialog
                                             ? static_cast<TView*>(Dialog->Frame)
                                             : nullptr);
        Message(Dialog, evBroadcast, cmTryEnd, nullptr);
        Dialog->Flags = protoDesignFlags;
        // The modal run takes ofSelectable away; a window on the desktop has it.
        Dialog->Options |= ofSelectable;
    }
    Dialog->HelpCtx = hcNoContext;
}

TDesignedForm::~TDesignedForm() {
    if (Dialog == nullptr)
        return;
    if (Trying) {
        Message(Dialog, evBroadcast, cmTryStart, nullptr);
        // Delete only unlinks the view, so Dialog->Background stays valid.
        Dialog->Delete(Dialog->Background);
    }
    Dialog->Flags = ModeFlags;
    Dialog->Options = ModeOptions;
    Dialog->HelpCtx = ModeHelpCtx;
    Dialog->Unlock();
}
