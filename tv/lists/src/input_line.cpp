/*
 * Implements a one-line text editor view. Data holds the text, CurPos the cursor, FirstPos the
 * first character shown, and SelStart up to but not including SelEnd the selection. A key runs
 * through HandleKey, which notes the selection anchor before the cursor moves, then moves or
 * edits, and leaves FollowCursor to rebuild the selection and scroll. Pasted characters are turned
 * into key events and take the same path, while the mouse sets the positions directly.
 */
#include "tv/input_line.h"

#include <algorithm>
#include <cstring>

#include "ctrl_keys.h"
#include "tv/group.h"
#include "tv/input_decoder.h"

namespace {
constexpr char cpInputLine[] = "\x13\x13\x14\x15";
constexpr char leftArrow = '\x11', rightArrow = '\x10';

bool ShiftHeld(const TEvent& event) {
    return (event.ShiftState & (kbLeftShift | kbRightShift)) != 0;
}
}  // namespace

TInputLine::TInputLine(const TRect& bounds, int aMaxLen)
    : TView(bounds), MaxLen(int16_t(std::clamp(aMaxLen, 0, 32766))) {
    State |= sfCursorVis;
    Options |= ofSelectable | ofFirstClick;
}

// The most characters the text may hold: MaxLen, and never more than a
// length-byte string carries.
static int Capacity(const TInputLine& line) {
    return std::clamp<int>(line.MaxLen, 0, TInputLine::MaxDataLen);
}

// The record is one length byte followed by MaxLen bytes, so a MaxLen of 10 gives 11. Its size
// follows MaxLen even where Capacity allows less text.
size_t TInputLine::DataSize() {
    return size_t(std::max<int>(0, MaxLen)) + 1;
}

void TInputLine::GetData(void* rec) {
    auto* out = static_cast<unsigned char*>(rec);
    size_t size = DataSize();
    // The whole record is cleared first, so the bytes after a short text are zero rather than
    // whatever the caller's buffer held.
    std::memset(out, 0, size);
    size_t n = std::min(Data.size(), size_t(Capacity(*this)));
    out[0] = uint8_t(n);
    std::memcpy(out + 1, Data.data(), n);
}

void TInputLine::SetData(const void* rec) {
    auto* in = static_cast<const unsigned char*>(rec);
    // The length byte comes from the caller's record and is cut to Capacity before it is used as a
    // count.
    size_t n = std::min<size_t>(in[0], size_t(Capacity(*this)));
    Data.assign(reinterpret_cast<const char*>(in + 1), n);
    SelectAll(true);
}

TPalette TInputLine::GetPalette() const {
    return TPalette(cpInputLine, 4);
}

// Two cells are kept for the arrows, so a width of 10 shows 8 characters. With FirstPos 0, 9
// characters can scroll right (9 + 2 > 10) and 8 cannot. A delta of 0 never scrolls.
bool TInputLine::CanScroll(int delta) const {
    if (delta < 0)
        return FirstPos > 0;
    if (delta > 0)
        return int(Data.size()) - FirstPos + 2 > Size.X;
    return false;
}

// SelStart is settled before SelEnd because it is the lower bound for SelEnd. Afterwards each
// position lies within the text and SelStart <= SelEnd, which the substr, erase and insert calls
// on Data depend on.
void TInputLine::ClampPositions() {
    int len = int(Data.size());
    CurPos = int16_t(std::clamp<int>(CurPos, 0, len));
    FirstPos = int16_t(std::clamp<int>(FirstPos, 0, std::max(0, len)));
    SelStart = int16_t(std::clamp<int>(SelStart, 0, len));
    SelEnd = int16_t(std::clamp<int>(SelEnd, SelStart, len));
}

void TInputLine::Draw() {
    ClampPositions();
    uint8_t color = uint8_t(GetColor((State & sfFocused) ? 2 : 1));
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, Size.X);
    if (Size.X > 2 && FirstPos < int(Data.size()))
        b.MoveStr(1, std::string_view(Data).substr(size_t(FirstPos), size_t(Size.X - 2)), color);
    if (CanScroll(1))
        b.MoveChar(Size.X - 1, rightArrow, uint8_t(GetColor(4)), 1);
    if (State & sfFocused) {
        if (CanScroll(-1))
            b.MoveChar(0, leftArrow, uint8_t(GetColor(4)), 1);
        // Selection positions become offsets into the shown text, cut to the visible part. With
        // FirstPos 3 and a selection from 5 to 9, l is 2 and r is 6, so four cells are painted
        // from column 3, as column 0 belongs to the left arrow.
        int l = std::max(0, SelStart - FirstPos);
        int r = std::min(Size.X - 2, SelEnd - FirstPos);
        if (l < r)
            b.PutAttribute(l + 1, uint8_t(GetColor(3)), r - l);
    }
    WriteLine(0, 0, Size.X, Size.Y, b);
    SetCursor(CurPos - FirstPos + 1, 0);
}

// Also moves the cursor and the view back to the start, whether the selection is set or removed.
void TInputLine::SelectAll(bool enable) {
    CurPos = 0;
    FirstPos = 0;
    SelStart = 0;
    SelEnd = enable ? int16_t(Data.size()) : int16_t(0);
    DrawView();
}

void TInputLine::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    // The state is compared as a whole value, so a call that combines several flags matches none
    // of these cases.
    if (aState == sfSelected || (aState == sfActive && (State & sfSelected)))
        SelectAll(enable);
    else if (aState == sfFocused)
        DrawView();
}

bool TInputLine::Valid(uint16_t command) {
    return TView::Valid(command);
}

// Leaves SelStart and SelEnd as they were. FollowCursor resets them once the key is done.
void TInputLine::DeleteSelect() {
    if (SelStart < SelEnd) {
        Data.erase(size_t(SelStart), size_t(SelEnd - SelStart));
        CurPos = SelStart;
    }
}

void TInputLine::AdjustSelectBlock(int anchor) {
    if (CurPos < anchor) {
        SelStart = CurPos;
        SelEnd = int16_t(anchor);
    } else {
        SelStart = int16_t(anchor);
        SelEnd = CurPos;
    }
}

int TInputLine::MouseDelta(const TEvent& event) const {
    TPoint mouse = MakeLocal(event.Where);
    if (mouse.X <= 0)
        return -1;
    if (mouse.X >= Size.X - 1)
        return 1;
    return 0;
}

// Column 1 shows the character at FirstPos, so with FirstPos 4 a click there gives 4. Clicks past
// the text give its end.
int TInputLine::MousePos(const TEvent& event) const {
    TPoint mouse = MakeLocal(event.Where);
    int x = std::max<int>(1, mouse.X);
    return std::clamp(x + FirstPos - 1, 0, int(Data.size()));
}

// A press on a scroll arrow scrolls while held; a double click selects the
// whole text; otherwise the press places the cursor and a drag selects.
void TInputLine::HandleMouse(TEvent& event) {
    int delta = MouseDelta(event);
    // A press inside the text has delta 0 and skips this branch, as does a press on an arrow with
    // nothing left to scroll to.
    if (CanScroll(delta)) {
        do {
            if (CanScroll(delta)) {
                FirstPos = int16_t(FirstPos + delta);
                DrawView();
            }
        } while (MouseEvent(event, evMouseAuto));
    } else if (event.Double) {
        SelectAll(true);
    } else {
        int anchor = MousePos(event);
        do {
            // Only auto-repeats scroll, so the speed does not depend on how much the mouse is
            // moved.
            if (event.What == evMouseAuto) {
                int d = MouseDelta(event);
                if (CanScroll(d))
                    FirstPos = int16_t(FirstPos + d);
            }
            CurPos = int16_t(MousePos(event));
            AdjustSelectBlock(anchor);
            DrawView();
        } while (MouseEvent(event, evMouseMove | evMouseAuto));
    }
    ClearEvent(event);
}

// Shift with a cursor key extends the selection from the end the cursor is
// not at; the result is that anchor, or -1 when the key does not select.
int TInputLine::SelectionAnchor(const TEvent& event, uint16_t key) const {
    bool cursorKey = key == kbLeft || key == kbRight || key == kbHome || key == kbEnd;
    if (!ShiftHeld(event) || !cursorKey)
        return -1;
    // With 3 to 7 selected and the cursor at 7, Shift+Left keeps 3 as the anchor and the selection
    // becomes 3 to 6.
    return CurPos == SelEnd ? SelStart : SelEnd;
}

// Returns true for a cursor key even when the cursor is already at the limit, so the key is
// consumed and not passed on to the owner.
bool TInputLine::MoveCursor(uint16_t key) {
    int len = int(Data.size());
    switch (key) {
        case kbLeft:
            if (CurPos > 0)
                --CurPos;
            return true;
        case kbRight:
            if (CurPos < len)
                ++CurPos;
            return true;
        case kbHome:
            CurPos = 0;
            return true;
        case kbEnd:
            CurPos = int16_t(len);
            return true;
        default:
            return false;
    }
}

// Without a selection, Backspace and Del delete the character before or
// under the cursor; with one, they delete the selection.
bool TInputLine::DeleteKey(uint16_t key) {
    int len = int(Data.size());
    if (key == kbBack) {
        // With nothing selected, the one character to delete is made the selection, so
        // DeleteSelect handles both cases. At the start of the text the selection stays empty and
        // nothing is removed.
        if (SelStart == SelEnd && CurPos > 0) {
            SelStart = int16_t(CurPos - 1);
            SelEnd = CurPos;
        }
        DeleteSelect();
        // Moves the view back one character so that text before the cursor stays in sight.
        // FollowCursor corrects this if it would hide the cursor.
        if (FirstPos > 0)
            --FirstPos;
        return true;
    }
    if (key == kbDel) {
        if (SelStart == SelEnd && CurPos < len) {
            SelStart = CurPos;
            SelEnd = int16_t(CurPos + 1);
        }
        DeleteSelect();
        return true;
    }
    return false;
}

// A typed character replaces the selection (and, in overwrite mode, the
// character under the cursor); it is dropped when the text is full.
void TInputLine::TypeChar(char ch) {
    // Done before the capacity check, so typing over a selection works even when the text is full.
    DeleteSelect();
    if ((State & sfCursorIns) && CurPos < int(Data.size()))
        Data.erase(size_t(CurPos), 1);
    if (int(Data.size()) < Capacity(*this)) {
        if (FirstPos > CurPos)
            FirstPos = CurPos;
        Data.insert(size_t(CurPos), 1, ch);
        ++CurPos;
    }
}

bool TInputLine::EditKey(uint16_t key, uint8_t charCode) {
    if (DeleteKey(key))
        return true;
    if (key == kbIns) {
        SetState(sfCursorIns, !(State & sfCursorIns));
        return true;
    }
    if (charCode >= ' ') {
        TypeChar(char(charCode));
        return true;
    }
    // Ctrl+Y empties the line. FollowCursor then brings the selection and FirstPos back to 0.
    if (charCode == uint8_t(kbCtrlY & 0xFF)) {
        Data.clear();
        CurPos = 0;
        return true;
    }
    return false;
}

// After a key: the selection follows the cursor (from the anchor, or empty
// at the cursor) and the view scrolls so that the cursor is shown.
void TInputLine::FollowCursor(int anchor) {
    if (anchor >= 0) {
        AdjustSelectBlock(anchor);
    } else {
        SelStart = CurPos;
        SelEnd = CurPos;
    }
    if (FirstPos > CurPos)
        FirstPos = CurPos;
    // The smallest FirstPos that still shows the cursor. At width 10 and CurPos 12 it is 4, which
    // puts the cursor in column 9, the last one.
    int minFirst = CurPos - Size.X + 2;
    if (FirstPos < minFirst)
        FirstPos = int16_t(minFirst);
}

// A key the line does not know is left in the event for the owner.
void TInputLine::HandleKey(TEvent& event) {
    // Data may have changed since the last key, and a position beyond its end would make erase or
    // insert throw.
    ClampPositions();
    uint16_t key = tvlists::CtrlToArrow(event.KeyCode);
    // Must be taken before MoveCursor changes CurPos, since it depends on which end of the
    // selection the cursor is at.
    int anchor = SelectionAnchor(event, key);
    if (!MoveCursor(key) && !EditKey(key, event.CharCode))
        return;
    FollowCursor(anchor);
    DrawView();
    ClearEvent(event);
}

void TInputLine::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (!(State & sfSelected))
        return;
    if (event.What == evMouseDown)
        HandleMouse(event);
    else if (event.What == evKeyDown)
        HandleKey(event);
    else if (event.What == evPaste)
        HandlePaste(event);
}

void TInputLine::HandlePaste(TEvent& event) {
    uint8_t ch = event.CharCode;
    if (event.KeyCode == kbEnter || event.KeyCode == kbTab)
        ch = ' ';
    // The character is read before the event is cleared. Enter and Tab arrive as spaces, and other
    // control characters are consumed without effect.
    ClearEvent(event);
    if (ch < ' ')
        return;
    TEvent key;
    key.What = evKeyDown;
    key.KeyCode = TInputDecoder::KeyForChar(ch);
    key.ShiftState = 0;
    HandleEvent(key);
}
