/*
 * Holds the one design state that Design() hands out and directs the life of the dialog under
 * design. A new, loaded, cleared or lent dialog passes through BeginDesign, which drops the
 * references into the previous one and, outside an undo step, starts the history afresh. Edits
 * raise Changes, and SettleHistory compares it with SettledChanges to tell whether the form it
 * records is a new step.
 */
#include "kestrel/design_state.h"

#include <memory>
#include <stdexcept>

#include "kestrel/design_surface.h"
#include "kestrel/proto_background.h"
#include "kestrel/proto_dialog.h"

namespace {
TDesignState* Current = nullptr;

}  // namespace

TDesignState::TDesignState() : HelpNames(NewHelpCtxNames()), Commands(NewCommandNames()) {
    if (Current != nullptr)
        throw std::logic_error("a second design state while one exists");
    Current = this;
}

TDesignState::~TDesignState() {
    if (Current == this)
        Current = nullptr;
}

TDesignState& Design() {
    if (Current == nullptr)
        throw std::logic_error("no design state");
    return *Current;
}

bool HaveDesign() {
    return Current != nullptr;
}

void TDesignState::SetDesignModified(bool modified) {
    Modified = modified;
    if (modified)
        ++Changes;
}

bool TDesignState::AtRest() const {
    return Dialog != nullptr && !Trying && !Ordering && Grabbed == nullptr;
}

void TDesignState::SettleHistory(const std::function<TDesignHistory::TStreamForm()>& now) {
    // A drag keeps Grabbed set, so five moves that take Changes from 7 to 12 settle as one step
    // after the release.
    if (!AtRest())
        return;
    History.Settle(now(), Changes != SettledChanges);
    SettledChanges = Changes;
}

bool TDesignState::Undo(const TRestore& restore) {
    return Step(true, restore);
}

bool TDesignState::Redo(const TRestore& restore) {
    return Step(false, restore);
}

bool TDesignState::Step(bool back, const TRestore& restore) {
    if (!(back ? CanUndo() : CanRedo()))
        return false;
    const TDesignHistory::TStreamForm& form = back ? History.Undo() : History.Redo();
    // The form is a reference into History; the flag keeps a BeginDesign reached from restore from
    // clearing it.
    Restoring = true;
    const bool restored = restore(form);
    Restoring = false;
    if (!restored) {
        // The opposite step puts the refused form back on the stack it came from.
        back ? History.Redo() : History.Undo();
        return false;
    }
    SetDesignModified(true);
    // Counts the restored form as settled; otherwise the next SettleHistory would push a step and
    // drop the redo forms.
    SettledChanges = Changes;
    return true;
}

void TDesignState::ResetHelpCtxNames() {
    HelpNames = NewHelpCtxNames();
}

void TDesignState::SetHelpCtxNames(std::unique_ptr<TNoCaseCollection> names) {
    if (names == nullptr)
        names = NewHelpCtxNames();
    HelpNames = std::move(names);
}

void TDesignState::BeginDesign(TProtoDialog* d) {
    Dialog = d;
    Grabbed = nullptr;
    GrabAt = {0, 0};
    Anchor = nullptr;
    // Ordering mode narrowed the command set, so leaving it this way must bring the saved one
    // back.
    if (Ordering) {
        Ordering = false;
        TView::SetCommands(Saved);
    }
    SetDesignModified(false);
    if (!Restoring) {
        History.Clear();
        SettledChanges = Changes;
    }
}

TProtoDialog* TDesignState::StartDesign(TGroup* desktop) {
    BeginDesign(BuildDesignSurface(desktop));
    return Dialog;
}

void TDesignState::DestroyControls(TProtoDialog& d) {
    // Starts again from First each time because v is destroyed; the controls lie in front of the
    // background, which ends the loop.
    for (TView* v = d.First(); v != nullptr && v != d.Background && v != d.Frame; v = d.First())
        DestroyView(v);
}

void TDesignState::ClearControls() {
    TProtoDialog* d = Dialog;
    if (d == nullptr)
        return;
    DestroyControls(*d);
    d->ZoomRect = d->FullRect;
    d->Redraw();
    BeginDesign(d);
}

void TDesignState::ReplaceDialog(TProtoDialog* loaded, TGroup* desktop) {
    EndDesign();
    if (loaded == nullptr) {
        StartDesign(desktop);
        return;
    }
    loaded->FullRect = desktop->GetExtent();
    desktop->Insert(loaded);
    BeginDesign(loaded);
}

void TDesignState::EndDesign() {
    TProtoDialog* d = Dialog;
    if (d != nullptr)
        DestroyControls(*d);
    // Comes after the controls, whose removal may still move Anchor to the Background, and before
    // the delete, so that the state never points to a destroyed dialog.
    BeginDesign(nullptr);
    delete d;  // takes itself off the desktop
}

void TDesignState::DestroyView(TView* v) {
    if (v == nullptr)
        return;
    ForgetView(v);
    if (v->Owner != nullptr)
        v->Owner->Delete(v);
    delete v;
}

void TDesignState::ForgetView(TView* v) {
    if (Grabbed == v)
        Grabbed = nullptr;
    if (Anchor == v)
        Anchor = Dialog != nullptr ? Dialog->Background : nullptr;
}

void TDesignState::GrabView(TView* v, TPoint where) {
    Grabbed = v;
    if (Grabbed != nullptr)
        GrabAt = Grabbed->MakeLocal(where);
}

void TDesignState::RememberInputLineWidths(uint16_t stringWidth, uint16_t fieldWidth) {
    StringWidth = stringWidth;
    FieldWidth = fieldWidth;
}

std::string TDesignState::NextFieldName() {
    ++Fields;
    return "Field" + std::to_string(Fields);
}

std::string NextFieldName() {
    return Design().NextFieldName();
}

TLentDialog::TLentDialog(TDesignState& state, TProtoDialog& dialog) : State(state) {
    State.BeginDesign(&dialog);
}

// Only lets go of the dialog, which the lender still owns; EndDesign would delete it.
TLentDialog::~TLentDialog() {
    State.BeginDesign(nullptr);
}
