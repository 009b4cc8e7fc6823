// TDesignState: everything the program knows about the one design it works
// on, in one object. The application owns it (a member of TWorkbenchApp);
// while it lives it is the current design state that Design() returns, and
// the layers above the design surface reach the design only through it.
//
// Ownership: ProtoDialog is owned by the desktop it is inserted into, never
// by this object. The name lists are owned here. GrabbedView and OrderAnchor
// point into ProtoDialog and own nothing; every path that destroys a view of
// the design passes through DestroyView, and every path that replaces the
// dialog through BeginDesign, so they never dangle.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kestrel/design_history.h"
#include "kestrel/named_values.h"
#include "tv/commands.h"
#include "tv/objects.h"

class TGroup;
class TProtoDialog;
class TView;

class TDesignState {
public:
    // Becomes the current design state, as at program start: no dialog yet,
    // no file, not modified, designing, FieldCounter 0, and the default
    // name lists. A second state while one exists is refused
    // (std::logic_error).
    TDesignState();
    // Stops being the current one. Destroys neither ProtoDialog nor any view.
    ~TDesignState();
    TDesignState(const TDesignState&) = delete;
    TDesignState& operator=(const TDesignState&) = delete;

    // ---- The design ------------------------------------------------------------
    // The dialog under design; exactly one exists while the program runs. It
    // changes only through the life-cycle operations below (and TLentDialog).
    TProtoDialog* ProtoDialog() const { return Dialog; }
    // The design's fully qualified file name; empty while it has no file. The
    // file commands set it; no life-cycle operation changes it.
    const std::string& DesignFileName() const { return FileName; }
    void SetDesignFileName(std::string name) { FileName = std::move(name); }
    // True while the design has changes that are not saved.
    bool DesignModified() const { return Modified; }
    // The one place the flag changes.
    void SetDesignModified(bool modified);

    // ---- Modes of the design surface -------------------------------------------
    // True while the design is tried (TryDesign runs it modally).
    bool TryMode() const { return Trying; }
    // True while in ordering mode.
    bool OrderMode() const { return Ordering; }
    // A trial begins (ends): TryMode becomes true (false); nothing else changes.
    void EnterTryMode() { Trying = true; }
    void LeaveTryMode() { Trying = false; }
    // Ordering mode begins (ends): OrderMode becomes true (false); nothing
    // else changes. The design-time interaction sets the anchor and saves
    // the enabled commands as it begins, and lets go of the pick-up and
    // restores the saved commands as it ends.
    void EnterOrderMode() { Ordering = true; }
    void LeaveOrderMode() { Ordering = false; }

    // ---- Pick-up by the mouse and ordering mode ----------------------------------
    // The control hit by the last mouse press on the dialog under design; nil
    // when that press hit no control.
    TView* GrabbedView() const { return Grabbed; }
    // Where the pointer was inside GrabbedView at the press (its coordinates).
    TPoint GrabOffset() const { return GrabAt; }
    // A mouse press at where (global coordinates) hit v, or no control (nil):
    // GrabbedView := v, and for a control GrabOffset := where in v's
    // coordinates (without one GrabOffset stays).
    void GrabView(TView* v, TPoint where);
    // The picked-up control is let go: GrabbedView := nil; GrabOffset stays.
    void ReleaseView() { Grabbed = nullptr; }
    // In ordering mode, the control placed last; the background when ordering
    // mode starts.
    TView* OrderAnchor() const { return Anchor; }
    void SetOrderAnchor(TView* v) { Anchor = v; }
    // The enabled commands at the moment ordering mode began.
    const TCommandSet& SavedCommands() const { return Saved; }
    void SaveCommands(const TCommandSet& enabled) { Saved = enabled; }

    // ---- Names offered by the property dialogs (owned here) -----------------------
    // The help-context names; replaced by loading a help-context header file
    // (SetHelpCtxNames). The list stays this state's; never nil.
    TNoCaseCollection* HelpCtxNames() const { return HelpNames.get(); }
    // The command names; never nil.
    TNoCaseCollection* CommandNames() const { return Commands.get(); }
    // HelpCtxNames := the default list (hcNoContext, hcDragging); the old list
    // is destroyed.
    void ResetHelpCtxNames();
    // HelpCtxNames := names (nil keeps the default list); the old list is
    // destroyed.
    void SetHelpCtxNames(std::unique_ptr<TNoCaseCollection> names);

    // ---- What the next new control proposes ---------------------------------------
    // The widths of the last input line confirmed in its property dialog;
    // 10 and 12 at program start. New and Load keep them.
    uint16_t LastStringWidth() const { return StringWidth; }
    uint16_t LastFieldWidth() const { return FieldWidth; }
    // An input line's property dialog was confirmed with these widths.
    void RememberInputLineWidths(uint16_t stringWidth, uint16_t fieldWidth);

    // ---- Default field names -------------------------------------------------------
    // The number of the last default field name: 0 at program start. New and
    // Load keep it.
    uint16_t FieldCounter() const { return Fields; }
    // Increments FieldCounter and returns "Field" followed by the new value.
    std::string NextFieldName();
    // The source writer starts writing a source file: the default names
    // start again from "Field1".
    void ResetFieldNames() { Fields = 0; }

    // ---- Life cycle of the design ------------------------------------------------------
    // Start-up: builds the empty "Sketchpad" surface on desktop (design_surface.h)
    // and begins the design on it. Returns the dialog.
    TProtoDialog* StartDesign(TGroup* desktop);
    // New: destroys every control of ProtoDialog (every view in front of its
    // background), copies FullRect into ZoomRect, redraws, and begins the
    // design again on the same dialog. Title, bounds and DesignFileName stay;
    // the caller sets the file name as its command asks.
    void ClearControls();
    // Load: takes the old ProtoDialog off the desktop and destroys it, makes
    // loaded the dialog under design (a fresh empty surface when loaded is
    // nil, as after a stream that could not be read), sets its FullRect to
    // desktop's extent, inserts it into desktop and begins the design on it.
    // DesignFileName is the caller's. desktop is the application's desktop,
    // never nil; the caller may switch the screen lines before the call (the
    // new FullRect is taken here). Must not be called while a trial runs.
    void ReplaceDialog(TProtoDialog* loaded, TGroup* desktop);
    // The end of the program: destroys ProtoDialog (which takes itself off
    // its desktop) while this state still lives, so that nothing the dialog
    // and its controls do as they go reaches a design state that is gone.
    // Afterwards there is no dialog under design.
    void EndDesign();
    // Destroys v, a view of the design: GrabbedView forgets it, an
    // OrderAnchor on it falls back to the background, it is taken out of its
    // owner and deleted. Its attachment links clear themselves (attachment.h).
    // Every path that destroys a view of the design comes here: Delete
    // selected, New, Load, the end, and an Edit that removes a history or a
    // scroll bar.
    void DestroyView(TView* v);

    // ---- Undo and redo (design_history.h) ---------------------------------------
    // The design is at rest: designing (not trying, not ordering), with no
    // control picked up by the mouse. Steps are taken only there.
    bool AtRest() const;
    bool CanUndo() const { return AtRest() && History.CanUndo(); }
    bool CanRedo() const { return AtRest() && History.CanRedo(); }
    // After each event the application handled; now gives the design's
    // stream form. At rest, every change marked since the last rest point
    // (SetDesignModified(true)) makes one step; away from rest nothing
    // happens, so a drag or a stay in ordering mode is one step.
    void SettleHistory(const std::function<TDesignHistory::TStreamForm()>& now);
    // Undo (Redo): the design as it was at the rest point before the last
    // step (after the step undone last). restore installs the stream form
    // as Load installs a design read from a file (ReplaceDialog keeps the
    // history then) and says whether it could. The file name stays and the
    // design is marked modified; that marking is no step. False when there
    // is nothing to do or restore failed, and then the history is as it was.
    using TRestore = std::function<bool(const TDesignHistory::TStreamForm&)>;
    bool Undo(const TRestore& restore);
    bool Redo(const TRestore& restore);
    const TDesignHistory& Steps() const { return History; }

private:
    friend class TLentDialog;
    // The one reset path: ProtoDialog := d; no view picked up, no anchor,
    // ordering mode left (its saved commands restored); not modified; a new
    // history unless a step is being restored.
    void BeginDesign(TProtoDialog* d);
    bool Step(bool back, const TRestore& restore);
    // Destroys every view of d in front of its background (without one,
    // every view but the frame), front first, through DestroyView.
    void DestroyControls(TProtoDialog& d);
    // A view going: GrabbedView and OrderAnchor stop naming it.
    void ForgetView(TView* v);

    TProtoDialog* Dialog = nullptr;
    std::string FileName;
    bool Modified = false;
    bool Trying = false;
    bool Ordering = false;
    TView* Grabbed = nullptr;
    TPoint GrabAt{};
    TView* Anchor = nullptr;
    TCommandSet Saved;
    std::unique_ptr<TNoCaseCollection> HelpNames;
    std::unique_ptr<TNoCaseCollection> Commands;
    uint16_t StringWidth = 10;
    uint16_t FieldWidth = 12;
    uint16_t Fields = 0;
    TDesignHistory History;
    // Changes marked, and those marked when the history last settled.
    uint64_t Changes = 0, SettledChanges = 0;
    bool Restoring = false;
};

// A dialog its caller owns and keeps (kestrelc and dlg2rez read one from a
// file, tests build one) is the dialog under design of state while this
// lives: the design begins on it (nothing picked up, not modified), and when
// this ends there is no dialog under design again. Destroys no view; the
// caller destroys the dialog after this has ended.
class TLentDialog {
public:
    TLentDialog(TDesignState& state, TProtoDialog& dialog);
    ~TLentDialog();
    TLentDialog(const TLentDialog&) = delete;
    TLentDialog& operator=(const TLentDialog&) = delete;

private:
    TDesignState& State;
};

// The current design state; std::logic_error when none exists.
TDesignState& Design();
// Whether a design state exists (for code that may run without one).
bool HaveDesign();

// Marks the design modified.
inline void MarkDesignModified() {
    Design().SetDesignModified(true);
}

// Design().NextFieldName().
std::string NextFieldName();
