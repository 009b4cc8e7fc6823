// TButton: drawing, pressing and the default-button protocol.
#include "tv/button.h"

#include <algorithm>

#include "tv/group.h"
#include "tv/hot_key.h"

namespace {
constexpr char cpButton[] = "\x0A\x0B\x0C\x0D\x0E\x0E\x0E\x0F";
// Shadow characters: lower half block (top right), full block (right side),
// upper half block (bottom row).
constexpr char shadowTop = '\xDC', shadowSide = '\xDB', shadowBottom = '\xDF';
}  // namespace

TButton::TButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags)
    : TView(bounds),
      Title(title),
      Command(command),
      Flags(flags),
      AmDefault((flags & bfDefault) != 0) {
    Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    EventMask |= evBroadcast;
    if (!CommandEnabled(command)) {
        State |= sfDisabled;
    }
}

TPalette TButton::GetPalette() const {
    return TPalette(cpButton, 8);
}

void TButton::Draw() {
    DrawState(drawnDown);
}

void TButton::DrawState(bool down) {
    uint16_t colors;
    if (State & sfDisabled) {
        colors = GetColor(0x0404);
    } else if ((State & sfActive) && (State & sfSelected)) {
        colors = GetColor(0x0703);
    } else if ((State & sfActive) && AmDefault) {
        colors = GetColor(0x0602);
    } else {
        colors = GetColor(0x0501);
    }
    if (Size.X <= 0 || Size.Y <= 0) {
        return;
    }
    uint8_t body = uint8_t(colors & 0xFF);
    uint8_t shadow = uint8_t(GetColor(8));
    int last = Size.X - 1;  // the shadow column
    int titleRow = Size.Y / 2 - 1;
    TDrawBuffer b;
    for (int y = 0; y <= Size.Y - 2; ++y) {
        b.MoveChar(0, ' ', body, Size.X);
        b.PutAttribute(0, shadow);
        int start;  // first body column
        if (down) {
            b.PutAttribute(1, shadow);
            start = 2;
        } else {
            b.PutAttribute(last, shadow);
            b.PutChar(last, y == 0 ? shadowTop : shadowSide);
            start = 1;
        }
        if (y == titleRow && !Title.empty()) {
            int width = TDrawBuffer::CStrLen(Title);
            int indent = (Flags & bfLeftJust) ? 1 : std::max(1, (last - width - 1) / 2);
            b.MoveCStr(start + indent, Title, colors);
        }
        WriteLine(0, y, Size.X, 1, b);
    }
    b.MoveChar(0, ' ', shadow, 2);
    b.MoveChar(2, down ? ' ' : shadowBottom, shadow, std::max(0, Size.X - 2));
    WriteLine(0, Size.Y - 1, Size.X, 1, b);
}

// The part that reacts to the mouse: not the blank first column, the shadow
// column or the shadow row.
TRect TButton::ClickRect() const {
    TRect r = GetExtent();
    r.A.X = 1;
    r.B.X = int16_t(Size.X - 1);
    r.B.Y = int16_t(Size.Y - 1);
    return r;
}

// The button shows pushed in while the mouse is held inside it, and is
// pressed when the button is released there.
void TButton::TrackPress(TEvent& event) {
    if (!(State & sfDisabled)) {
        // Pushed in, the body covers the shadow column too.
        TRect inside = ClickRect();
        inside.B.X = Size.X;
        bool down = false;
        auto follow = [&] {
            bool in = inside.Contains(MakeLocal(event.Where));
            if (in != down) {
                down = in;
                drawnDown = down;
                DrawView();
            }
        };
        do {
            follow();
        } while (MouseEvent(event, evMouseMove));
        follow();  // where the button was released
        if (down) {
            drawnDown = false;
            DrawView();
            Press();
        }
    }
    ClearEvent(event);
}

// cmDefault presses the default button; cmGrabDefault and cmReleaseDefault
// move the default role away from and back to a bfDefault button; a changed
// command set enables or disables the button.
void TButton::HandleBroadcast(TEvent& event) {
    switch (event.Command) {
        case cmDefault:
            if (AmDefault && !(State & sfDisabled)) {
                Press();
                ClearEvent(event);
            }
            break;
        case cmGrabDefault:
        case cmReleaseDefault:
            if (Flags & bfDefault) {
                AmDefault = event.Command == cmReleaseDefault;
                DrawView();
            }
            break;
        case cmCommandSetChanged: {
            bool disabled = !CommandEnabled(Command);
            if (disabled != ((State & sfDisabled) != 0)) {
                SetState(sfDisabled, disabled);
            }
            break;
        }
        default:
            break;
    }
}

void TButton::HandleEvent(TEvent& event) {
    if (event.What == evMouseDown && !ClickRect().Contains(MakeLocal(event.Where))) {
        ClearEvent(event);
    }
    if (Flags & bfGrabFocus) {
        TView::HandleEvent(event);
    }
    if (event.What == evMouseDown) {
        TrackPress(event);
    } else if (event.What == evKeyDown) {
        bool plain = Owner != nullptr && Owner->Phase == TPhase::phPostProcess;
        bool space = (State & sfFocused) && event.CharCode == ' ';
        if (space || MatchesHotKey(HotKey(Title), event.KeyCode, event.CharCode, plain)) {
            Press();
            ClearEvent(event);
        }
    } else if (event.What == evBroadcast) {
        HandleBroadcast(event);
    }
}

void TButton::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState & (sfSelected | sfActive | sfDisabled)) {
        DrawView();
    }
    if (aState & sfFocused) {
        MakeDefault(enable);
    }
}

void TButton::MakeDefault(bool enable) {
    if (Flags & bfDefault) {
        return;
    }
    Message(Owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
    AmDefault = enable;
    DrawView();
}

void TButton::Press() {
    Message(Owner, evBroadcast, cmRecordHistory, nullptr);
    if (Flags & bfBroadcast) {
        Message(Owner, evBroadcast, Command, this);
    } else {
        TEvent e;
        e.What = evCommand;
        e.Command = Command;
        e.InfoPtr = this;
        PutEvent(e);
    }
}
