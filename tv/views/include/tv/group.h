// TGroup: a view made of subviews kept in a ring from front (First) to back
// (Last); the group routes events to them and draws them back to front.
#pragma once

#include <functional>
#include <vector>

#include "tv/view.h"

enum class TPhase { phFocused, phPreProcess, phPostProcess };
enum class TSelectMode { normalSelect, enterSelect, leaveSelect };

class TGroup : public TView {
public:
    explicit TGroup(const TRect& bounds);
    // Load: the view fields, the subview count, the subviews front to back
    // (each with Get), then the current subview's position.
    explicit TGroup(TStream& S);
    void Store(TStream& S) override;
    // A subview of this group as its position (1 = frontmost, 0 = nil), and
    // back; a position the group does not have sets the stream's error.
    void PutSubViewPtr(TStream& S, const TView* p) const;
    TView* GetSubViewPtr(TStream& S) const;
    // The same into a typed slot; a subview of another class is damage too.
    template <class T>
    void GetSubViewPtr(TStream& S, T*& slot) const {
        TView* v = GetSubViewPtr(S);
        slot = dynamic_cast<T*>(v);
        if (v != nullptr && slot == nullptr)
            S.Error(stReadError, 0);
    }
    // Destroys every subview.
    ~TGroup() override;

    TView* First() const;
    TView* Last = nullptr;
    TView* Current = nullptr;
    TPhase Phase = TPhase::phFocused;
    uint16_t EndState = 0;

    // Inserts in front of every subview.
    void Insert(TView* p);
    // Inserts directly in front of target (at the back when target is nullptr).
    void InsertBefore(TView* p, TView* target);
    // Takes p out of the group without destroying it. Afterwards p is not the
    // current view, whatever the views did while p was hidden.
    void Delete(TView* p);
    // Calls action for each subview from front to back, as the ring was when
    // the call began. The action may delete any subview, the one it was
    // given or another (a deleted view that was not reached yet is skipped),
    // insert views (they are not reached in this call), reorder the ring, or
    // destroy the group itself (then nothing more is called).
    void ForEach(const std::function<void(TView*)>& action);
    // The first subview, front to back, for which test is true. The test must
    // not change the ring.
    TView* FirstThat(const std::function<bool(TView*)>& test) const;
    TView* FirstMatch(uint16_t aState, uint16_t aOptions) const;
    TView* At(int index) const;         // 1 = frontmost
    int IndexOf(const TView* p) const;  // 1 = frontmost, 0 when absent
    int Count() const;

    void SelectNext(bool forwards);
    bool FocusNext(bool forwards);
    // Makes p the current view: the old one loses the focus and (unless mode
    // is enterSelect) the selection, then p is selected (unless leaveSelect)
    // and focused while the group is. A view may change the current view
    // again from its SetState (a list box hides its scroll bar when it loses
    // the selection, and hiding a selectable view resets the current one):
    // the latest change wins, and the group ends with one current view, the
    // only one of its subviews selected and focused.
    void SetCurrent(TView* p, TSelectMode mode);
    // The first visible selectable subview becomes the current one.
    void ResetCurrent();

    void Draw() override;
    void Redraw();
    void ChangeBounds(const TRect& bounds) override;
    void SetState(uint16_t aState, bool enable) override;
    void HandleEvent(TEvent& event) override;
    virtual void EventError(TEvent& event);
    uint16_t Execute() override;
    void EndModal(uint16_t command) override;
    // Runs p as a modal view until it calls EndModal and its Valid accepts the
    // command; inserts p for the run when it has no owner. Returns the command.
    uint16_t ExecView(TView* p);
    bool Valid(uint16_t command) override;
    uint16_t GetHelpCtx() override;
    size_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;

    // Groups nest Lock/Unlock to draw once after several changes.
    void Lock();
    void Unlock();

private:
    friend class TView;
    // A walk over a snapshot of the ring (ForEach, the delivery of events) or
    // a view watched while it may go (ExecView's current view). Walks nest;
    // Delete blanks the deleted view in each, and the destructor marks them
    // all as outliving the group.
    struct TWalk;
    class TWalkScope;
    TWalk* Walks = nullptr;
    // Calls action for each view of the list that is still a subview, front
    // to back; false when the group was destroyed meanwhile (then the caller
    // must not touch it).
    bool Walk(std::vector<TView*> views, const std::function<void(TView*)>& action);
    std::vector<TView*> Snapshot() const;
    void InsertView(TView* p, TView* target);
    // Takes p out of the ring when it is a subview; UnlinkView takes it out
    // unchecked (p must be in the ring), so that the ring shrinks on every call.
    void RemoveView(TView* p);
    void UnlinkView(TView* p);
    TView* FindNext(bool forwards) const;
};
