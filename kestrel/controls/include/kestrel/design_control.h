// TDesignControl: the design-time part every control kind shares, mixed into
// the kind's class beside its framework base (see proto_kind.h, which does
// the mixing). It keeps the view's masks as the plain control had them, answers
// the designer's broadcasts (cmEditSelected, cmMakeCopy, cmTryStart,
// cmTryEnd, cmFindAttached, cmCopyAttached, cmResetCopied) through the kind's
// virtuals, writes its code into the sink the source writer hands it, and is
// the control side of the attachment link (attachment.h). TPropertyControl,
// the kinds with a property dialog, runs the Add and Edit life cycle around
// it.
//
// Ownership: the object is the view itself (Self); the dialog under design
// owns it once it is inserted. Copies handed out by MakeCopy and
// CopyAttached belong to the caller; answering cmMakeCopy or cmCopyAttached,
// the copy goes in the event's InfoPtr to the sender of the broadcast, which
// owns it then.
#pragma once

#include <cstdint>
#include <memory>

#include "kestrel/attachment.h"

class TDialog;
class TSourceFile;
class TView;
struct TEvent;

// How a kind's view is prepared for designing.
struct TDesignForm {
    // A kind that is not selectable in a finished dialog (label, static text,
    // history, scroll bar): made selectable for designing, unselectable
    // during a trial (cmTryStart, cmTryEnd).
    bool Passive = false;
    // Store writes the framework part with the masks the view had before the
    // designer's bits were added, as the plain control would (static text).
    bool StoresPlainMasks = false;
    // A kind that belongs to another control (label, history, scroll bar):
    // written and copied together with that control, so the source writer
    // never asks for its code in its own turn and it answers no cmMakeCopy.
    bool Attached = false;
};

// What cmCopyAttached's InfoPtr points to: the control that was copied, then
// its copy.
struct TCopyPair {
    TView* Copied;
    TView* Copy;
};

// Every kind: the masks, the broadcasts, the attachment link's control side
// (views attached to this control: its labels, a history, a scroll bar).
class TDesignControl : public TAttachable {
public:
    ~TDesignControl() override = default;

    // ---- What a kind may give (the defaults give nothing) ----------------------
    // F7 (cmEditSelected on the selected control): nothing by default (an
    // attached kind without a property dialog).
    virtual void Edit() {}
    // The control's statements and dataRec members into out, the sink of the
    // source writer's run (source_file.h); nothing by default (an attached
    // kind its control writes).
    virtual void WriteCode(TSourceFile& out);
    // A new plain framework view equal to the control, for a resource file
    // (cmMakeCopy). Nil by default.
    virtual std::unique_ptr<TView> MakeCopy() const;
    // The view right after whose code this one writes its own (a label: its
    // link), or nil. Several may write after the same view.
    virtual const TView* WritesAfter() const;
    // cmCopyAttached: a plain copy of the view attached to pair.Copied, tied
    // to pair.Copy, or nil when this object hands out none (any more) until
    // the next ResetCopied.
    virtual std::unique_ptr<TView> CopyAttached(const TCopyPair& pair);
    // cmResetCopied.
    virtual void ResetCopied();

    // Answers the designer's commands and broadcasts as the table of every
    // kind says; a kind that answers more overrides it and calls it for the
    // rest. Called for events whose What has a bit in its high byte.
    // cmFindAttached is answered by a view attached (attachment.h) to the
    // control InfoPtr names.
    virtual void DesignMessage(TEvent& event);

    // Whether the kind is a passive one (see TDesignForm): it cannot be
    // labelled.
    bool IsPassive() const { return Form.Passive; }
    // Whether the kind belongs to another control (see TDesignForm): its code
    // is written in that control's turn.
    bool IsAttached() const { return Form.Attached; }

    // The masks of the plain control, taken at construction or Load before
    // the designer's bits were added.
    uint16_t SavedEventMask = 0;
    uint16_t SavedOptions = 0;

protected:
    TDesignControl(TView& self, TDesignForm form);
    // Saves the masks, then adds evBroadcast (and ofSelectable for a passive kind).
    void TakeDesignMasks();
    // Around the framework part's Store: the plain masks when the form says
    // so, then the designer's bits again, whatever they were before.
    void BeginStore();
    void EndStore();

    TView& Self;
    TDesignForm Form;
};

// A kind with a property dialog (every kind but the attached history and
// scroll bar): Add and Edit run the dialog on its record.
class TPropertyControl : public TDesignControl {
public:
    // Runs the property dialog on the kind's Props (RunPropertyDialog); true
    // when confirmed, otherwise Props is unchanged.
    virtual bool RunDialog() = 0;
    // The view's fields from Props (sizes, texts, per kind).
    virtual void Apply() = 0;
    // Edit (cmEditSelected): RunDialog; if confirmed Hide, Apply, Show, redraw
    // and Select. The design is marked modified either way.
    void Edit() override;
    void WriteCode(TSourceFile& out) override = 0;
    std::unique_ptr<TView> MakeCopy() const override = 0;

protected:
    using TDesignControl::TDesignControl;
};

// Inserts v into the dialog under design in front of every view; which view
// is selected stays as it was (the framework would select the new view).
// The dialog owns v afterwards. False, and v untouched, when there is no
// dialog under design.
bool InsertIntoDesign(TView& v);

// Add: c has been constructed with the kind's initial bounds, placeholder and
// defaults, and is owned by this call. Runs its property dialog; when
// confirmed, applies Props, inserts it into the dialog under design (in
// front), makes it active, marks the design modified and returns it, now
// owned by the dialog. Otherwise (cancelled, low memory, no dialog under
// design) destroys it and returns nil; nothing else changes.
TView* AddControl(std::unique_ptr<TPropertyControl> c);
