/*
 * Shows one help topic at a time, wrapped to the view's width, and lets the user scroll it, select
 * a cross reference, follow it and go back. Delta is the top left position in view, Limit the
 * extent of the topic, and Selected a cross reference number counted from 1, with 0 for none.
 * ShowTopic resets all three, so a remembered position has to be restored after it. Line breaks
 * depend on the width, so a new topic or a new size goes through UpdateLimit, which measures the
 * topic again and brings Delta and the scroll bars into line.
 */
#include "tv/help/helpviewer.h"

#include <algorithm>
#include <string>

#include "tv/drawbuffer.h"
#include "tv/keys.h"
#include "tv/scroll_bar.h"

namespace {
// Draw asks for these entries as colours 1 to 3: plain text, a cross reference, and the selected
// cross reference.
constexpr char cpHelpViewer[] = "\x06\x07\x08";
// Lines are clipped to this many columns for the horizontal extent; a longer
// unwrapped line is still drawn, only not scrollable past it.
constexpr int maxColumns = 1024;
}  // namespace

// The file, and either scroll bar, may be null. The bars passed in must already exist, because
// showing the first topic at the end of this constructor sets their ranges.
THelpViewer::THelpViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                         THelpFile* aHelpFile, uint16_t context)
    : TView(bounds), HFile(aHelpFile), HScrollBar(aHScrollBar), VScrollBar(aVScrollBar) {
    Options |= ofSelectable;
    GrowMode = gfGrowHiX | gfGrowHiY;
    // The scroll bars report their changes by broadcast; without this bit the text would not
    // follow them.
    EventMask |= evBroadcast;
    SwitchToTopic(context);
}

THelpViewer::~THelpViewer() = default;

TPalette THelpViewer::GetPalette() const {
    return TPalette(cpHelpViewer, sizeof cpHelpViewer - 1);
}

// Remembers the topic being left, with its position and selection, so that GoBack can restore it.
// The first call, from the constructor, finds no topic and stores nothing.
void THelpViewer::SwitchToTopic(uint16_t context) {
    if (Topic != nullptr) {
        // A full history loses its oldest entry, so GoBack reaches back at most MaxHistory topics.
        if (History.size() == MaxHistory)
            History.erase(History.begin());
        History.push_back({Context, Delta, Selected});
    }
    ShowTopic(context);
}

bool THelpViewer::GoBack() {
    if (History.empty())
        return false;
    TSeenTopic seen = History.back();
    History.pop_back();
    // Calls ShowTopic and not SwitchToTopic, which would push the topic being left and make going
    // back swing between two topics.
    ShowTopic(seen.Context);
    // The same file gives the same topic: the old position is still in it.
    if (seen.Selected <= Topic->GetNumCrossRefs())
        Selected = seen.Selected;
    ScrollTo(seen.Delta.X, seen.Delta.Y);
    // ScrollTo draws only when the position changes, so the restored selection needs a draw of its
    // own.
    DrawView();
    return true;
}

// Makes a topic current without touching the history. With no file the invalid topic stands in, so
// Topic is not left null by that case.
void THelpViewer::ShowTopic(uint16_t context) {
    Context = context;
    Topic = HFile != nullptr ? HFile->GetTopic(context) : THelpFile::InvalidTopic();
    Selected = Topic->GetNumCrossRefs() > 0 ? 1 : 0;
    Delta = TPoint{0, 0};
    UpdateLimit();
    DrawView();
}

// Measures the topic at the present width. Wrapped lines fit that width, so it is the unwrapped
// ones that can make Limit.X exceed Size.X and allow sideways scrolling.
void THelpViewer::UpdateLimit() {
    int width = std::max<int>(1, Size.X);
    int lines = Topic->NumLines(width);
    int widest = 0;
    for (int i = 0; i < lines; ++i)
        widest = std::max<int>(widest, int(Topic->GetLine(i, width).size()));
    Limit.X = int16_t(std::min(widest, maxColumns));
    // Positions are kept as 16-bit values, so the line count is capped before the cast.
    Limit.Y = int16_t(std::min(lines, int(INT16_MAX)));
    // Limit may have shrunk: scrolling to the current position clamps it to the new range. This
    // must come before SyncScrollBars, which hands Delta to the bars.
    ScrollTo(Delta.X, Delta.Y);
    SyncScrollBars();
}

// Each bar runs from 0 to the last position that still fills the view: 41 lines in a view of 16
// give a maximum of 25. The page step is one less than the view, so a line or column stays in
// sight.
void THelpViewer::SyncScrollBars() {
    if (HScrollBar != nullptr)
        HScrollBar->SetParams(Delta.X, 0, std::max(0, Limit.X - Size.X), std::max(1, Size.X - 1),
                              1);
    if (VScrollBar != nullptr)
        VScrollBar->SetParams(Delta.Y, 0, std::max(0, Limit.Y - Size.Y), std::max(1, Size.Y - 1),
                              1);
}

// Clamps the target, so callers may pass positions outside the topic. Delta is stored before the
// bars are told, which is what lets the early return above stop the broadcasts that come back.
void THelpViewer::ScrollTo(int x, int y) {
    x = std::clamp(x, 0, std::max(0, Limit.X - Size.X));
    y = std::clamp(y, 0, std::max(0, Limit.Y - Size.Y));
    if (x == Delta.X && y == Delta.Y)
        return;
    Delta = TPoint{int16_t(x), int16_t(y)};
    // The bars broadcast their change, which comes back here with the same
    // position and so does nothing more.
    if (HScrollBar != nullptr)
        HScrollBar->SetValue(x);
    if (VScrollBar != nullptr)
        VScrollBar->SetValue(y);
    DrawView();
}

void THelpViewer::ChangeBounds(const TRect& bounds) {
    TView::ChangeBounds(bounds);
    UpdateLimit();
    // New line breaks may have moved the selected reference out of the visible part.
    MakeSelectVisible();
}

// Draws each row as blanks, then text, then the colours of the cross references on that line,
// which change attributes and leave the characters alone.
void THelpViewer::Draw() {
    const uint16_t normal = GetColor(1);
    const uint16_t keyword = GetColor(2);
    const uint16_t selKeyword = GetColor(3);
    const int width = std::max<int>(1, Size.X);
    const int numRefs = Topic->GetNumCrossRefs();
    for (int y = 0; y < Size.Y; ++y) {
        TDrawBuffer b;
        b.MoveChar(0, ' ', uint8_t(normal), Size.X);
        const int line = Delta.Y + y;
        // Rows below the end of the topic get an empty string and stay blank. The size test that
        // follows also keeps substr from being given a start beyond the text, which would throw.
        const std::string text = Topic->GetLine(line, width);
        if (int(text.size()) > Delta.X)
            b.MoveStr(0, std::string_view(text).substr(size_t(Delta.X)), uint8_t(normal));
        for (int i = 0; i < numRefs; ++i) {
            TPoint loc;
            uint8_t len;
            uint16_t ref;
            Topic->GetCrossRef(i, width, loc, len, ref);
            if (loc.Y != line)
                continue;
            const uint8_t attr = uint8_t(i + 1 == Selected ? selKeyword : keyword);
            for (int c = loc.X; c < loc.X + len; ++c) {
                // From topic column to view column; parts scrolled off to either side are skipped.
                const int col = c - Delta.X;
                if (col >= 0 && col < Size.X)
                    b.PutAttribute(col, attr);
            }
        }
        WriteLine(0, y, Size.X, 1, b);
    }
}

// Returns the number of the cross reference under a point in view coordinates, or 0. It must use
// the same width as Draw, or hits would be tested against other line breaks. The range is half
// open: a reference at column 19 of length 7 covers columns 19 to 25.
int THelpViewer::CrossRefAt(TPoint local) const {
    const int width = std::max<int>(1, Size.X);
    const int line = Delta.Y + local.Y;
    const int col = Delta.X + local.X;
    for (int i = 0; i < Topic->GetNumCrossRefs(); ++i) {
        TPoint loc;
        uint8_t len;
        uint16_t ref;
        Topic->GetCrossRef(i, width, loc, len, ref);
        if (loc.Y == line && col >= loc.X && col < loc.X + len)
            return i + 1;
    }
    return 0;
}

void THelpViewer::MakeSelectVisible() {
    if (Selected == 0)
        return;
    TPoint loc;
    uint8_t len;
    uint16_t ref;
    Topic->GetCrossRef(Selected - 1, std::max<int>(1, Size.X), loc, len, ref);
    int x = Delta.X, y = Delta.Y;
    if (loc.Y < y)
        y = loc.Y;
    else if (loc.Y >= y + Size.Y)
        y = loc.Y - Size.Y + 1;
    if (loc.X < x)
        x = loc.X;
    else if (loc.X + len > x + Size.X)
        x = loc.X + len - Size.X;
    ScrollTo(x, y);
}

void THelpViewer::SelectCrossRef(int index) {
    Selected = index;
    MakeSelectVisible();
    // Drawn even if nothing scrolled, since the highlight has moved.
    DrawView();
}

// Returns true for each key it knows, even when the key had no effect, so that HandleEvent clears
// the event.
bool THelpViewer::HandleKey(uint16_t keyCode) {
    const int numRefs = Topic->GetNumCrossRefs();
    const int page = std::max(1, Size.Y - 1);
    switch (keyCode) {
        case kbTab:
            // Wraps round: with 3 references, 3 % 3 + 1 gives 1 again, and 2 % 3 + 1 gives 3.
            if (numRefs > 0)
                SelectCrossRef(Selected % numRefs + 1);
            return true;
        case kbShiftTab:
            if (numRefs > 0)
                SelectCrossRef(Selected <= 1 ? numRefs : Selected - 1);
            return true;
        case kbEnter:
            if (Selected > 0) {
                TPoint loc;
                uint8_t len;
                uint16_t ref;
                Topic->GetCrossRef(Selected - 1, std::max<int>(1, Size.X), loc, len, ref);
                SwitchToTopic(ref);
            }
            return true;
        case kbUp:
            ScrollTo(Delta.X, Delta.Y - 1);
            return true;
        case kbDown:
            ScrollTo(Delta.X, Delta.Y + 1);
            return true;
        case kbLeft:
            ScrollTo(Delta.X - 1, Delta.Y);
            return true;
        case kbRight:
            ScrollTo(Delta.X + 1, Delta.Y);
            return true;
        case kbPgUp:
            ScrollTo(Delta.X, Delta.Y - page);
            return true;
        case kbPgDn:
            ScrollTo(Delta.X, Delta.Y + page);
            return true;
        case kbHome:
            ScrollTo(0, Delta.Y);
            return true;
        case kbEnd:
            // Limit.X lies past the last valid position; ScrollTo clamps it to the right edge.
            // Ctrl-PgDn uses Limit.Y in the same way.
            ScrollTo(Limit.X, Delta.Y);
            return true;
        case kbCtrlPgUp:
            ScrollTo(Delta.X, 0);
            return true;
        case kbCtrlPgDn:
            ScrollTo(Delta.X, Limit.Y);
            return true;
        case kbAltF1:
            GoBack();
            return true;
        default:
            return false;
    }
}

void THelpViewer::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.What) {
        case evKeyDown:
            if (HandleKey(event.KeyCode))
                ClearEvent(event);
            break;
        case evMouseDown: {
            const int hit = CrossRefAt(MakeLocal(event.Where));
            if (hit != 0) {
                // Selecting comes first because a double click is then handled as Enter, which
                // follows whatever is selected.
                SelectCrossRef(hit);
                if (event.Double)
                    HandleKey(kbEnter);
            }
            ClearEvent(event);
            break;
        }
        case evMouseWheel:
            if (VScrollBar != nullptr)
                VScrollBar->ScrollByWheel(event.Wheel);
            else
                ScrollTo(Delta.X, Delta.Y + event.Wheel * TScrollBar::WheelSteps);
            ClearEvent(event);
            break;
        case evBroadcast:
            // Each bar moves its own axis only: while ScrollTo sets both, the
            // other bar may not yet hold the new position.
            if (event.Command == cmScrollBarChanged && event.InfoPtr != nullptr) {
                if (event.InfoPtr == HScrollBar)
                    ScrollTo(HScrollBar->Value, Delta.Y);
                else if (event.InfoPtr == VScrollBar)
                    ScrollTo(Delta.X, VScrollBar->Value);
            }
            break;
        default:
            break;
    }
}
