// TGroup: the subview ring, focus, event routing, modal execution and data.
#include "tv/group.h"

#include <cassert>
#include <vector>

#include "render.h"

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
    Options |= ofSelectable | ofBuffered;
    EventMask = 0xFFFF;
}

struct TGroup::TWalk {
    std::vector<TView*> Views;
    TWalk* Outer = nullptr;
    bool GroupGone = false;
};

TGroup::~TGroup() {
    // Walks still running (a subview destroying its owner from inside an
    // event) stop without touching the group again.
    for (TWalk* w = Walks; w != nullptr; w = w->Outer) w->GroupGone = true;
    Walks = nullptr;
    // Subviews go without redrawing: the group itself is going away.
    while (Last != nullptr) {
        TView* p = Last;
        UnlinkView(p);
        p->Owner = nullptr;
        delete p;
    }
    Current = nullptr;
}

TView* TGroup::First() const {
    return Last ? Last->Next : nullptr;
}

// ---- The ring ------------------------------------------------------------------

void TGroup::InsertView(TView* p, TView* target) {
    p->Owner = this;
    if (Last == nullptr) {
        p->Next = p;
        p->PrevLink = p;
        Last = p;
        return;
    }
    // p goes directly in front of target; with no target it becomes the last.
    TView* after = target ? target->PrevLink : Last;
    assert(after != nullptr && after->Next != nullptr);  // the ring is closed
    p->Next = after->Next;
    p->PrevLink = after;
    after->Next->PrevLink = p;
    after->Next = p;
    if (target == nullptr)
        Last = p;
}

void TGroup::RemoveView(TView* p) {
    if (p->Owner != this || Last == nullptr)
        return;
    UnlinkView(p);
}

void TGroup::UnlinkView(TView* p) {
    if (p->Next == p) {
        Last = nullptr;
    } else {
        p->PrevLink->Next = p->Next;
        p->Next->PrevLink = p->PrevLink;
        if (Last == p)
            Last = p->PrevLink;
    }
    p->Next = nullptr;
    p->PrevLink = nullptr;
}

void TGroup::Insert(TView* p) {
    InsertBefore(p, First());
}

void TGroup::InsertBefore(TView* p, TView* target) {
    if (p == nullptr || p->Owner != nullptr || p == this ||
        (target != nullptr && target->Owner != this))
        return;
    if (p->Options & ofCenterX)
        p->Origin.X = int16_t((Size.X - p->Size.X) / 2);
    if (p->Options & ofCenterY)
        p->Origin.Y = int16_t((Size.Y - p->Size.Y) / 2);
    uint16_t saved = p->State;
    p->State &= uint16_t(~sfVisible);
    InsertView(p, target);
    if (saved & sfVisible)
        p->Show();
    if (State & sfActive)
        p->SetState(sfActive, true);
}

void TGroup::Delete(TView* p) {
    if (p == nullptr || p->Owner != this)
        return;
    uint16_t saved = p->State;
    // Hiding a selectable view already hands the selection on to the next
    // visible selectable one.
    p->Hide();
    if (Current == p) {
        if (p->Options & ofSelectable) {
            // Already hidden, so Hide handed nothing on.
            ResetCurrent();
        } else {
            // A view that cannot be selected (a modal view that ExecView made
            // current) leaves no current view, and no other view is chosen:
            // whoever made it current restores the one before.
            Lock();
            if (p->State & sfFocused)
                p->SetState(sfFocused, false);
            p->SetState(sfSelected, false);
            Current = nullptr;
            Unlock();
        }
    }
    RemoveView(p);
    p->Owner = nullptr;
    // A view that showed p again from its SetState while p was being hidden
    // (a list box showing its scroll bar) may have made it current once
    // more: p is no subview any more, so the choice is made again without it.
    if (Current == p) {
        Current = nullptr;
        p->State &= uint16_t(~(sfSelected | sfFocused));
        ResetCurrent();
    }
    // A walk that has not reached p yet must not reach it: p may be freed.
    for (TWalk* w = Walks; w != nullptr; w = w->Outer)
        for (TView*& v : w->Views)
            if (v == p)
                v = nullptr;
    if (saved & sfVisible)
        p->State |= sfVisible;
}

std::vector<TView*> TGroup::Snapshot() const {
    std::vector<TView*> views;
    for (TView* v = First(); v != nullptr; v = v->NextView()) views.push_back(v);
    return views;
}

// Links a walk into its group for its lifetime; unlinked on every way out (an
// action may throw), unless the group is gone.
class TGroup::TWalkScope {
public:
    TWalkScope(TGroup* group, TWalk& walk) : Group(group), W(walk) {
        W.Outer = Group->Walks;
        Group->Walks = &W;
    }
    ~TWalkScope() {
        if (!W.GroupGone)
            Group->Walks = W.Outer;
    }
    TWalkScope(const TWalkScope&) = delete;
    TWalkScope& operator=(const TWalkScope&) = delete;

private:
    TGroup* Group;
    TWalk& W;
};

bool TGroup::Walk(std::vector<TView*> views, const std::function<void(TView*)>& action) {
    TWalk walk;
    walk.Views = std::move(views);
    TWalkScope scope(this, walk);
    for (size_t i = 0; i < walk.Views.size(); ++i) {
        if (TView* v = walk.Views[i])
            action(v);
        if (walk.GroupGone)
            return false;
    }
    return true;
}

void TGroup::ForEach(const std::function<void(TView*)>& action) {
    if (Last != nullptr)
        Walk(Snapshot(), action);
}

TView* TGroup::FirstThat(const std::function<bool(TView*)>& test) const {
    if (Last == nullptr)
        return nullptr;
    TView* p = First();
    do {
        if (test(p))
            return p;
        p = p->Next;
    } while (p != First());
    return nullptr;
}

TView* TGroup::FirstMatch(uint16_t aState, uint16_t aOptions) const {
    return FirstThat([=](TView* p) {
        return (p->State & aState) == aState && (p->Options & aOptions) == aOptions;
    });
}

TView* TGroup::At(int index) const {
    if (index < 1)
        return nullptr;
    TView* p = First();
    for (int i = 1; p != nullptr; ++i, p = p->NextView())
        if (i == index)
            return p;
    return nullptr;
}

int TGroup::IndexOf(const TView* p) const {
    int i = 1;
    for (TView* v = First(); v != nullptr; v = v->NextView(), ++i)
        if (v == p)
            return i;
    return 0;
}

int TGroup::Count() const {
    int n = 0;
    for (TView* v = First(); v != nullptr; v = v->NextView()) ++n;
    return n;
}

// ---- Focus -----------------------------------------------------------------------

TView* TGroup::FindNext(bool forwards) const {
    if (Current == nullptr)
        return nullptr;
    TView* p = Current;
    do {
        p = forwards ? p->Next : p->PrevLink;
    } while (!((p->State & (sfVisible | sfDisabled)) == sfVisible && (p->Options & ofSelectable)) &&
             p != Current);
    return p != Current ? p : nullptr;
}

void TGroup::SelectNext(bool forwards) {
    if (TView* p = FindNext(forwards))
        p->Select();
}

bool TGroup::FocusNext(bool forwards) {
    TView* p = FindNext(forwards);
    return p == nullptr || p->Focus();
}

void TGroup::SetCurrent(TView* p, TSelectMode mode) {
    if (Current == p)
        return;
    Lock();
    TView* old = Current;
    if (old != nullptr && (State & sfFocused))
        old->SetState(sfFocused, false);
    if (mode != TSelectMode::enterSelect && old != nullptr && Current == old)
        old->SetState(sfSelected, false);
    // A nested change made while the old view let go chose from what is
    // visible now, and finished what it began: it stands.
    if (Current == old) {
        // p is current before it hears of it, so that a change it makes
        // from its SetState starts from p and deselects p.
        Current = p;
        if (mode != TSelectMode::leaveSelect && p != nullptr)
            p->SetState(sfSelected, true);
        if (p != nullptr && Current == p && (State & sfFocused))
            p->SetState(sfFocused, true);
    }
    Unlock();
}

void TGroup::ResetCurrent() {
    SetCurrent(FirstMatch(sfVisible, ofSelectable), TSelectMode::normalSelect);
}

// ---- Drawing and state --------------------------------------------------------------

void TGroup::Draw() {
    if (Last == nullptr)
        return;
    TRect clip = render::Clip;
    TView* p = Last;
    do {
        if (p->State & sfVisible) {
            render::DrawInto(p, clip);
            if (p->State & sfShadow)
                render::DrawShadow(p, clip);
        }
        p = p->PrevLink;
    } while (p != Last);
}

void TGroup::Redraw() {
    DrawView();
}

void TGroup::Lock() {
    render::Lock();
}
void TGroup::Unlock() {
    render::Unlock();
}

void TGroup::ChangeBounds(const TRect& bounds) {
    TPoint d = (bounds.B - bounds.A) - Size;
    if (d.X == 0 && d.Y == 0) {
        SetBounds(bounds);
        DrawView();
        return;
    }
    Lock();
    SetBounds(bounds);
    ForEach([d](TView* p) {
        TRect r;
        p->CalcBounds(r, d);
        p->ChangeBounds(r);
    });
    DrawView();
    Unlock();
}

void TGroup::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState & (sfActive | sfDragging)) {
        Lock();
        ForEach([=](TView* p) { p->SetState(aState, enable); });
        Unlock();
    }
    if ((aState & sfFocused) && Current != nullptr)
        Current->SetState(sfFocused, enable);
}

// ---- Events ---------------------------------------------------------------------------

void TGroup::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    // Each delivery walks a snapshot, so that a subview may delete other
    // subviews, or the group, while it handles the event; when the group is
    // gone nothing more may be done here. Phase is set again before each
    // subview: a subview may have sent the group another event meanwhile.
    auto in = [&](TPhase phase) {
        return [&, phase](TView* p) {
            if (event.What == evNothing)
                return;
            if ((p->State & sfDisabled) &&
                (event.What & (positionalEvents | focusedEvents | evPaste)))
                return;
            if (phase == TPhase::phPreProcess && !(p->Options & ofPreProcess))
                return;
            if (phase == TPhase::phPostProcess && !(p->Options & ofPostProcess))
                return;
            if (event.What & (p->EventMask | unmaskedEvents)) {
                Phase = phase;
                p->HandleEvent(event);
            }
        };
    };
    auto one = [](TView* p) {
        return p != nullptr ? std::vector<TView*>{p} : std::vector<TView*>{};
    };
    if (event.What == evPaste) {
        if (!Walk(one(Current), in(TPhase::phFocused)))
            return;
    } else if (event.What & focusedEvents) {
        if (!Walk(Snapshot(), in(TPhase::phPreProcess)) ||
            !Walk(one(Current), in(TPhase::phFocused)) ||
            !Walk(Snapshot(), in(TPhase::phPostProcess)))
            return;
    } else if (event.What & positionalEvents) {
        TPoint where = event.Where;
        TView* target = FirstThat(
            [where](TView* p) { return (p->State & sfVisible) && p->MouseInView(where); });
        if (!Walk(one(target), in(TPhase::phFocused)))
            return;
    } else {
        if (!Walk(Snapshot(), in(TPhase::phFocused)))
            return;
    }
    Phase = TPhase::phFocused;
}

void TGroup::EventError(TEvent& event) {
    if (Owner != nullptr)
        Owner->EventError(event);
}

uint16_t TGroup::Execute() {
    do {
        EndState = 0;
        do {
            TEvent e;
            GetEvent(e);
            HandleEvent(e);
            if (e.What != evNothing)
                EventError(e);
        } while (EndState == 0);
    } while (!Valid(EndState));
    return EndState;
}

void TGroup::EndModal(uint16_t command) {
    if (State & sfModal)
        EndState = command;
    else
        TView::EndModal(command);
}

uint16_t TGroup::ExecView(TView* p) {
    if (p == nullptr)
        return cmCancel;
    uint16_t savedOptions = p->Options;
    TGroup* savedOwner = p->Owner;
    TView* savedTop = TheTopView;
    TView* savedCurrent = Current;
    bool savedSelected = savedCurrent != nullptr && (savedCurrent->State & sfSelected);
    TCommandSet savedCommands = GetCommands();
    TheTopView = p;
    p->Options &= uint16_t(~ofSelectable);
    p->SetState(sfModal, true);
    SetCurrent(p, TSelectMode::enterSelect);
    if (savedOwner == nullptr)
        Insert(p);
    // Watched while p runs: Delete blanks it if it goes (and may be freed).
    TWalk watch;
    watch.Views = {savedCurrent};
    uint16_t result;
    {
        TWalkScope scope(this, watch);
        result = p->Execute();
        if (savedOwner == nullptr)
            Delete(p);
    }
    // The view that was current before is current again, with the selection
    // it had (enterSelect left it); when it went away while p ran, the group
    // chooses a new one.
    if (watch.Views[0] != nullptr) {
        SetCurrent(savedCurrent, TSelectMode::leaveSelect);
        if (savedSelected)
            savedCurrent->SetState(sfSelected, true);
    } else {
        SetCurrent(nullptr, TSelectMode::leaveSelect);
        if (savedCurrent != nullptr)
            ResetCurrent();
    }
    p->SetState(sfModal, false);
    p->Options = savedOptions;
    TheTopView = savedTop;
    SetCommands(savedCommands);
    return result;
}

bool TGroup::Valid(uint16_t command) {
    if (command == cmReleasedFocus) {
        if (Current != nullptr && (Current->Options & ofValidate))
            return Current->Valid(command);
        return true;
    }
    return FirstThat([command](TView* p) { return !p->Valid(command); }) == nullptr;
}

uint16_t TGroup::GetHelpCtx() {
    uint16_t h = Current ? Current->GetHelpCtx() : hcNoContext;
    return h != hcNoContext ? h : TView::GetHelpCtx();
}

// ---- Data: subviews in insertion order (back to front) ------------------------------

size_t TGroup::DataSize() {
    size_t n = 0;
    ForEach([&n](TView* p) { n += p->DataSize(); });
    return n;
}

void TGroup::GetData(void* rec) {
    if (Last == nullptr || rec == nullptr)
        return;
    size_t offset = 0;
    TView* p = Last;
    do {
        p->GetData(static_cast<char*>(rec) + offset);
        offset += p->DataSize();
        p = p->PrevLink;
    } while (p != Last);
}

void TGroup::SetData(const void* rec) {
    if (Last == nullptr || rec == nullptr)
        return;
    size_t offset = 0;
    TView* p = Last;
    do {
        p->SetData(static_cast<const char*>(rec) + offset);
        offset += p->DataSize();
        p = p->PrevLink;
    } while (p != Last);
}
