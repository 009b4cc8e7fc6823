/*
 * A press on the arrow or a Down key in the focused link makes THistory record the link's text,
 * build a THistoryWindow over the link and run it modally. The window holds a THistoryViewer,
 * which reads its entries from the shared history list by identifier and ends the modal run with
 * cmOK or cmCancel. On cmOK the window's focused entry is copied back into the link. Recording
 * must come before the window is built, because the viewer takes its item count once, in its
 * constructor.
 */
#include "tv/history.h"

#include <algorithm>

#include "ctrl_keys.h"
#include "tv/group.h"
#include "tv/history_list.h"
#include "tv/input_line.h"
#include "tv/scroll_bar.h"

namespace {
constexpr char cpHistory[] = "\x16\x17";
constexpr char cpHistoryWindow[] = "\x13\x13\x15\x18\x19\x13\x14";
constexpr char cpHistoryViewer[] = "\x06\x06\x07\x06\x06";
// Equals the longest entry HistoryAdd keeps, so a stored entry is never cut here.
constexpr int maxSelection = 255;
}  // namespace

// ---- THistoryViewer ------------------------------------------------------------

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar,
                               TScrollBar* aVScrollBar, uint16_t aHistoryId)
    : TListViewer(bounds, 1, aHScrollBar, aVScrollBar), HistoryId(aHistoryId) {
    SetRange(HistoryCount(HistoryId));
    // Entry 0 is the text the link just recorded; the one before it is the
    // likelier choice.
    if (Range > 1)
        FocusItem(1);
    // The text scrolls sideways until the longest entry's end is in view.
    if (HScrollBar != nullptr)
        HScrollBar->SetRange(0, HistoryWidth() - Size.X + 2);
}

TPalette THistoryViewer::GetPalette() const {
    return TPalette(cpHistoryViewer, 5);
}

// A negative maxLen means no cut; an item out of range gives "".
std::string THistoryViewer::GetText(int item, int maxLen) {
    std::string s = HistoryStr(HistoryId, item);
    if (maxLen >= 0 && int(s.size()) > maxLen)
        s.resize(size_t(maxLen));
    return s;
}

// The constructor derives the horizontal bar's limit from this: a longest entry of 40 in a viewer
// 30 wide gives Max 40 - 30 + 2 = 12. A negative result is raised to 0 by the bar, so short
// entries do not scroll.
int THistoryViewer::HistoryWidth() const {
    int width = 0;
    int count = HistoryCount(HistoryId);
    for (int i = 0; i < count; ++i) width = std::max(width, int(HistoryStr(HistoryId, i).size()));
    return width;
}

void THistoryViewer::HandleEvent(TEvent& event) {
    // Tested before TListViewer sees the event; a single press still goes there.
    if ((event.What == evMouseDown && event.Double) ||
        (event.What == evKeyDown && event.KeyCode == kbEnter)) {
        EndModal(cmOK);
        ClearEvent(event);
    } else if ((event.What == evKeyDown && event.KeyCode == kbEsc) ||
               (event.What == evCommand && event.Command == cmCancel)) {
        EndModal(cmCancel);
        ClearEvent(event);
    } else {
        TListViewer::HandleEvent(event);
    }
}

// ---- THistoryWindow --------------------------------------------------------------

THistoryWindow::THistoryWindow(const TRect& bounds, uint16_t historyId)
    : TWindow(bounds, "", wnNoNumber) {
    Flags = wfClose;
    TRect r = GetExtent();
    TScrollBar* hBar = nullptr;
    TScrollBar* vBar = nullptr;
    // The bars replace parts of the frame: the right side and the bottom.
    if (Size.Y > 2) {
        vBar = new TScrollBar(TRect(Size.X - 1, 1, Size.X, Size.Y - 1));
        vBar->Options |= ofPostProcess;
        Insert(vBar);
    }
    // At a width of 4 or less the bar's rectangle, 2 to Size.X - 2, would be empty; hBar then
    // stays null, which the viewer accepts.
    if (Size.X > 4) {
        hBar = new TScrollBar(TRect(2, Size.Y - 1, Size.X - 2, Size.Y));
        hBar->Options |= ofPostProcess;
        Insert(hBar);
    }
    r.Grow(-1, -1);
    // Both bars must exist by now, since the viewer's constructor sets their ranges.
    Viewer = new THistoryViewer(r, hBar, vBar, historyId);
    Insert(Viewer);
}

TPalette THistoryWindow::GetPalette() const {
    return TPalette(cpHistoryWindow, 7);
}

std::string THistoryWindow::GetSelection() {
    if (Viewer == nullptr || Viewer->Range == 0)
        return {};
    return Viewer->GetText(Viewer->Focused, maxSelection);
}

// ---- THistory ----------------------------------------------------------------------

THistory::THistory(const TRect& bounds, TInputLine* aLink, uint16_t aHistoryId)
    : TView(bounds), Link(aLink), HistoryId(aHistoryId) {
    // Post-processing lets the arrow see a Down key that the focused link left unhandled.
    Options |= ofPostProcess;
    EventMask |= evBroadcast;
}

void THistory::Draw() {
    TDrawBuffer b;
    // The tildes switch colours: the sides take the low byte (entry 2), the arrow the high byte
    // (entry 1).
    b.MoveCStr(0, "\xDE~\x19~\xDD", GetColor(0x0102));
    WriteLine(0, 0, Size.X, Size.Y, b);
}

TPalette THistory::GetPalette() const {
    return TPalette(cpHistory, 2);
}

void THistory::RecordHistory(const std::string& s) {
    HistoryAdd(HistoryId, s);
}

THistoryWindow* THistory::InitHistoryWindow(const TRect& bounds) {
    auto* w = new THistoryWindow(bounds, HistoryId);
    if (Link != nullptr)
        w->HelpCtx = Link->HelpCtx;
    return w;
}

// The window opens over the link, one column wider on each side and reaching
// seven rows below it, cut to the owner (and one row above the owner's
// bottom edge, where a dialog's frame is).
void THistory::OpenList() {
    RecordHistory(Link->Data);
    // A link at (10,5)-(30,6) in a roomy owner gives (9,4)-(31,12): the inside is as wide as the
    // link and its first row lies on the link's row.
    TRect r = Link->GetBounds();
    r.A.X = int16_t(r.A.X - 1);
    r.B.X = int16_t(r.B.X + 1);
    r.A.Y = int16_t(r.A.Y - 1);
    r.B.Y = int16_t(r.B.Y + 7);
    r.Intersect(Owner->GetExtent());
    r.B.Y = int16_t(r.B.Y - 1);
    // A window without room for one entry inside its frame is not opened.
    if (r.B.X - r.A.X < 3 || r.B.Y - r.A.Y < 3)
        return;
    THistoryWindow* window = InitHistoryWindow(r);
    if (window == nullptr)
        return;
    if (Owner->ExecView(window) == cmOK) {
        std::string chosen = window->GetSelection();
        if (int(chosen.size()) > Link->MaxLen)
            chosen.resize(size_t(std::max<int>(0, Link->MaxLen)));
        Link->Data = chosen;
        // Also resets the cursor and scroll positions, which could lie past the end of a shorter
        // new text.
        Link->SelectAll(true);
        Link->DrawView();
    }
    delete window;
}

void THistory::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (Link == nullptr || Owner == nullptr)
        return;
    // CtrlToArrow makes Ctrl-X open the list too.
    bool open = event.What == evMouseDown ||
                (event.What == evKeyDown && tvlists::CtrlToArrow(event.KeyCode) == kbDown &&
                 (Link->State & sfFocused));
    if (open) {
        // If the link refuses the focus, no list opens, but the event is still consumed.
        if (Link->Focus())
            OpenList();
        ClearEvent(event);
    } else if (event.What == evBroadcast) {
        // The broadcast is not cleared, so other history views can record their links as well.
        if ((event.Command == cmReleasedFocus && event.InfoPtr == Link) ||
            event.Command == cmRecordHistory)
            RecordHistory(Link->Data);
    }
}
