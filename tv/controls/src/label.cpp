// TLabel: the text that focuses its link.
#include "tv/label.h"

#include "tv/group.h"
#include "tv/hot_key.h"

namespace {
constexpr char cpLabel[] = "\x07\x08\x09\x09";
}  // namespace

TLabel::TLabel(const TRect& bounds, std::string_view text, TView* link)
    : TStaticText(bounds, text), Link(link) {
    // Lets the label see keys while another view has the focus; HandleEvent accepts the plain
    // letter only in the post-process phase.
    Options |= ofPreProcess | ofPostProcess;
    // HandleEvent needs broadcasts to follow the focus of Link.
    EventMask |= evBroadcast;
}

TPalette TLabel::GetPalette() const {
    return TPalette(cpLabel, 4);
}

void TLabel::Draw() {
    if (Size.X <= 0 || Size.Y <= 0) {
        return;
    }
    uint16_t colors = Light ? GetColor(0x0402) : GetColor(0x0301);
    TDrawBuffer b;
    b.MoveChar(0, ' ', uint8_t(colors & 0xFF), Size.X);
    if (Size.Y > 1) {
        // The lower rows are written while b is still blank; the same buffer then takes the text
        // for row 0.
        WriteLine(0, 1, Size.X, Size.Y - 1, b);
    }
    if (!Text.empty()) {
        b.MoveCStr(1, Text, colors);
    }
    WriteLine(0, 0, Size.X, 1, b);
}

void TLabel::FocusLink(TEvent& event) {
    if (Link != nullptr && (Link->Options & ofSelectable)) {
        Link->Focus();
    }
    // The event is consumed even when there is no selectable link to focus.
    ClearEvent(event);
}

void TLabel::HandleEvent(TEvent& event) {
    TStaticText::HandleEvent(event);
    if (event.What == evMouseDown) {
        FocusLink(event);
    } else if (event.What == evKeyDown) {
        bool plain = Owner != nullptr && Owner->Phase == TPhase::phPostProcess;
        if (MatchesHotKey(HotKey(Text), event.KeyCode, event.CharCode, plain)) {
            FocusLink(event);
        }
    } else if (event.What == evBroadcast && Link != nullptr &&
               (event.Command == cmReceivedFocus || event.Command == cmReleasedFocus)) {
        // Reading the link's own state serves both commands and ignores focus changes of other
        // views; the label redraws only when the result differs.
        bool lit = (Link->State & sfFocused) != 0;
        if (lit != Light) {
            Light = lit;
            DrawView();
        }
    }
}
