// Load and Store of the view classes.
#include <typeinfo>

#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/stream_rec.h"
#include "tv/view_refs.h"
#include "tv/view_types.h"
#include "tv/window.h"

namespace {
// State flags that describe a moment of the running program, not the view.
constexpr uint16_t transientState = sfActive | sfSelected | sfFocused | sfExposed;
// Store still writes sfModal and sfDragging; only loading drops them, so a view saved during a
// modal run or a drag comes back in neither state.
constexpr uint16_t notLoadedState = transientState | sfModal | sfDragging;
}  // namespace

// ---- TView ---------------------------------------------------------------------

TView::TView(TStream& S) {
    // The fields in one read, as Store writes them one by one: every view of
    // a design passes here. A stream that ends among them fails the read,
    // which leaves all of them zero.
    uint8_t b[22];
    S.Read(b, sizeof b);
    auto word = [&b](size_t at) { return uint16_t(b[at] | (b[at + 1] << 8)); };
    auto point = [&word](size_t at) { return TPoint{int16_t(word(at)), int16_t(word(at + 2))}; };
    Origin = point(0);
    Size = point(4);
    Cursor = point(8);
    GrowMode = b[12];
    DragMode = b[13];
    HelpCtx = word(14);
    State = uint16_t(word(16) & ~notLoadedState);
    Options = word(18);
    EventMask = word(20);
    if (Size.X < 0 || Size.Y < 0) {
        S.Error(stReadError, 0);
        Size = {0, 0};
    }
}

void TView::Store(TStream& S) {
    S.WritePoint(Origin);
    S.WritePoint(Size);
    S.WritePoint(Cursor);
    S.WriteByte(GrowMode);
    S.WriteByte(DragMode);
    S.WriteWord(HelpCtx);
    S.WriteWord(uint16_t(State & ~transientState));
    S.WriteWord(Options);
    S.WriteWord(EventMask);
}

void TView::PutPeerViewPtr(TStream& S, const TView* peer) {
    S.PutPeerRef(peer);
}

// ---- TGroup --------------------------------------------------------------------

TGroup::TGroup(TStream& S) : TView(S) {
    TLoadGroupScope scope(S);
    uint16_t count = S.ReadWord();
    if (!S.CheckCount(count, 2, TLoadGroupScope::MaxSubViews))
        return;
    for (uint16_t i = 0; i < count && S.Status == stOk; ++i) {
        TView* v = S.GetAs<TView>();
        if (v == nullptr) {
            // A group holds no nil subviews: the stream is damaged.
            if (S.Status == stOk)
                S.Error(stReadError, 0);
            break;
        }
        // Store writes the views from First() on, so each goes in behind those already loaded. The
        // positions saved later in the stream rely on that same order.
        InsertView(v, nullptr);
        scope.Add(v);
    }
    // Position 0 stands for no view, and scope.Added() is the upper limit. Status is tested once,
    // after Finish, so a failure in either step also leaves Current alone.
    uint16_t current = S.ReadSubViewPosition(scope.Added());
    scope.Finish();
    if (S.Status != stOk)
        return;
    // The current view is remembered without the side effects of selecting
    // it; the group is not shown yet.
    Current = At(current);
    if (Current != nullptr)
        Current->State |= sfSelected;
}

void TGroup::Store(TStream& S) {
    TView::Store(S);
    TStoreGroupScope scope(S, [this](const TObject* v) {
        auto* view = dynamic_cast<const TView*>(v);
        return view ? uint16_t(IndexOf(view)) : uint16_t(0);
    });
    S.WriteWord(uint16_t(Count()));
    for (TView* v = First(); v != nullptr; v = v->NextView()) S.Put(v);
    PutSubViewPtr(S, Current);
}

void TGroup::PutSubViewPtr(TStream& S, const TView* p) const {
    S.WriteSubViewPosition(p ? uint16_t(IndexOf(p)) : uint16_t(0));
}

// The limit is Count(), so the subviews must be loaded first, as they are when the constructor of
// a derived class reads its own fields.
TView* TGroup::GetSubViewPtr(TStream& S) const {
    return At(S.ReadSubViewPosition(uint16_t(Count())));
}

// ---- TFrame, TWindow, TDialog, TBackground --------------------------------------

TFrame::TFrame(TStream& S) : TView(S) {}

TWindow::TWindow(TStream& S) : TGroup(S), Number(wnNoNumber) {
    Flags = S.ReadByte();
    ZoomRect = S.ReadRect();
    Number = S.ReadInteger();
    Palette = S.ReadInteger();
    // TGroup(S) has already loaded the frame as one of the subviews. Only its position is stored
    // here, which keeps the window from getting a second frame.
    GetSubViewPtr(S, Frame);
    Title = S.ReadStr();
}

void TWindow::Store(TStream& S) {
    TGroup::Store(S);
    S.WriteByte(Flags);
    S.WriteRect(ZoomRect);
    S.WriteInteger(Number);
    S.WriteInteger(Palette);
    PutSubViewPtr(S, Frame);
    S.WriteStr(Title);
}

TDialog::TDialog(TStream& S) : TWindow(S) {}

// Bases are built before members, so the pattern byte is read after the view's own fields, where
// Store puts it.
TBackground::TBackground(TStream& S) : TView(S), Pattern(char(S.ReadByte())) {}

void TBackground::Store(TStream& S) {
    TView::Store(S);
    S.WriteByte(uint8_t(Pattern));
}

// ---- Registration -------------------------------------------------------------------

void RegisterViews() {
    RegisterTypeOnce<TView>(otView);
    RegisterTypeOnce<TFrame>(otFrame);
    RegisterTypeOnce<TGroup>(otGroup);
    RegisterTypeOnce<TWindow>(otWindow);
    RegisterTypeOnce<TDialog>(otDialog);
    RegisterTypeOnce<TBackground>(otBackground);
}
