// The text and button views of message boxes.
#include "msgbox_views.h"

#include <algorithm>
#include <cctype>

#include "tv/group.h"

namespace msgbox {

namespace {
// Dialog palette entries.
constexpr uint8_t cStaticText = 6;
// Each value packs two palette entries: the low byte colours the plain title and the high byte the
// letter between tildes.
constexpr uint16_t cButtonNormal = 0x0E0A, cButtonFocused = 0x0E0C;
constexpr uint8_t cButtonShadow = 15;
constexpr char shadowLower = '\xDC', shadowUpper = '\xDF';

// Returns the character after the first tilde, so "~Y~es" gives 'Y'. The result is 0 when there is
// no tilde or nothing follows it, and HandleEvent takes 0 as "no letter".
char Highlight(const std::string& title) {
    size_t at = title.find('~');
    return at != std::string::npos && at + 1 < title.size() ? title[at + 1] : 0;
}
// The cast matters because toupper is undefined for negative values, which characters above 127
// have where char is signed.
char Upper(char c) { return char(std::toupper(static_cast<unsigned char>(c))); }
}  // namespace

// Works paragraph by paragraph, filling a line word by word. "abcdefgh ij" at width 6 gives
// "abcdef" and "gh ij": the rest of a cut word shares its line with the next one. Runs of spaces
// shrink to one, and trailing empty lines are dropped, so an empty text gives no lines.
std::vector<std::string> WrapText(std::string_view text, int width) {
    std::vector<std::string> lines;
    // A width of zero would cut nothing off a long word and loop forever; a negative one would
    // become a huge size_t.
    if (width <= 0) return lines;
    size_t w = size_t(width);
    size_t pos = 0;
    // The test is <= so that an empty text, or the end after a final newline, still gets one pass
    // with an empty paragraph.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view para = text.substr(pos, nl == std::string_view::npos ? text.size() - pos : nl - pos);
        std::string line;
        size_t i = 0;
        bool any = false;
        while (i < para.size()) {
            while (i < para.size() && para[i] == ' ') ++i;
            if (i >= para.size()) break;
            size_t end = para.find(' ', i);
            if (end == std::string_view::npos) end = para.size();
            std::string_view word = para.substr(i, end - i);
            i = end;
            while (!word.empty()) {
                // The joining space counts only when the line already holds a word.
                size_t need = line.empty() ? word.size() : line.size() + 1 + word.size();
                if (need <= w) {
                    if (!line.empty()) line += ' ';
                    line += word;
                    word = {};
                } else if (line.empty()) {
                    line = std::string(word.substr(0, w));
                    word = word.substr(w);
                    lines.push_back(line);
                    line.clear();
                } else {
                    // The word is kept and tried again on the empty line, so each pass either uses
                    // up part of the word or empties the line.
                    lines.push_back(line);
                    line.clear();
                }
            }
            any = true;
        }
        // A paragraph without words still adds an empty line, so "a\n\nb" gives three lines.
        if (!line.empty() || !any) lines.push_back(line);
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    // A text ending in a newline gives no extra empty line.
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

TMessageText::TMessageText(const TRect& bounds, std::string_view text)
    : TView(bounds), Text(text) {}

// Wraps again on each draw, so a changed Text or width needs only a redraw. Rows past the last
// line are blank, and lines past the height are not shown.
void TMessageText::Draw() {
    uint8_t color = uint8_t(GetColor(cStaticText));
    std::vector<std::string> lines = WrapText(Text, Size.X);
    for (int y = 0; y < Size.Y; ++y) {
        TDrawBuffer b;
        b.MoveChar(0, ' ', color, Size.X);
        if (size_t(y) < lines.size()) {
            const std::string& l = lines[size_t(y)];
            // The start cannot be negative, since WrapText keeps lines within Size.X. Five
            // characters in 20 columns start at column 7.
            b.MoveStr((Size.X - int(l.size())) / 2, l, color);
        }
        WriteLine(0, y, Size.X, 1, b);
    }
}

TMessageButton::TMessageButton(const TRect& bounds, std::string_view title, uint16_t command)
    : TView(bounds), Title(title), Command(command) {
    // Pre- and post-processing let the button see keys while another view has the focus; its
    // shortcuts depend on that.
    Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    EventMask |= evBroadcast;
}

void TMessageButton::Draw() {
    uint16_t color = GetColor((State & sfFocused) ? cButtonFocused : cButtonNormal);
    uint8_t shadow = uint8_t(GetColor(cButtonShadow));
    int w = Size.X;
    TDrawBuffer top;
    top.MoveChar(0, ' ', uint8_t(color), w - 1);
    int l = TDrawBuffer::CStrLen(Title);
    // The title is centred in the width less the shadow column: "~Y~es" counts as 3, so at width
    // 12 it starts at (12 - 1 - 3) / 2 = 4. The max keeps a long title from starting left of the
    // button.
    top.MoveCStr(std::max(0, (w - 1 - l) / 2), Title, color);
    top.MoveChar(w - 1, shadowLower, shadow, 1);
    WriteLine(0, 0, w, 1, top);
    if (Size.Y > 1) {
        TDrawBuffer bottom;
        bottom.MoveChar(0, ' ', shadow, 1);
        bottom.MoveChar(1, shadowUpper, shadow, w - 1);
        WriteLine(0, 1, w, 1, bottom);
    }
}

void TMessageButton::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    // Draw picks its colours by sfFocused, so a focus change must repaint.
    if (aState & (sfFocused | sfSelected | sfActive)) DrawView();
}

void TMessageButton::Press() {
    TEvent e;
    e.What = evCommand;
    e.Command = Command;
    e.InfoPtr = this;
    PutEvent(e);
}

void TMessageButton::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.What) {
        case evMouseDown: {
            // The face leaves out the shadow column and the shadow row, so a click there does not
            // press.
            TRect face(0, 0, Size.X - 1, 1);
            if (!face.Contains(MakeLocal(event.Where))) break;
            while (MouseEvent(event, evMouseMove)) {
            }
            // After the loop the event holds the place of release, so dragging off the face before
            // letting go cancels the press.
            if (face.Contains(MakeLocal(event.Where))) Press();
            ClearEvent(event);
            break;
        }
        case evKeyDown: {
            char c = Highlight(Title);
            bool byAlt = c != 0 && event.KeyCode == GetAltCode(c);
            // The bare letter waits for the post-process phase, so a focused input line gets it
            // first as text.
            bool byLetter = c != 0 && Owner != nullptr && Owner->Phase == TPhase::phPostProcess &&
                            event.CharCode != 0 && Upper(char(event.CharCode)) == Upper(c);
            bool bySpace = (State & sfFocused) && event.CharCode == ' ';
            if (byAlt || byLetter || bySpace) {
                Press();
                ClearEvent(event);
            }
            break;
        }
        case evBroadcast:
            if (event.Command == cmDefault && (State & sfFocused)) {
                Press();
                ClearEvent(event);
            }
            break;
        default: break;
    }
}

}  // namespace msgbox
