// Shows the keyboard and mouse events the platform layer decodes, one per
// line, newest first. Alt-X quits. Used by the end-to-end tests.
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <string>

#include "tv/drivers.h"
#include "tv/keys.h"

namespace {

constexpr uint8_t kTitleAttr = 0x1E;  // yellow on blue
constexpr uint8_t kTextAttr = 0x07;
// Draw puts entry i on row i + 2, so a full list takes rows 2 to 19.
constexpr size_t kHistory = 18;

// Writes one cell per byte, attribute in the high byte and character in the low one. Rows off the
// screen are skipped and text is cut at the right edge. x is not checked against the left edge, so
// it must be 0 or more.
void Put(int x, int y, const std::string& text, uint8_t attr) {
    if (y < 0 || y >= ScreenHeight)
        return;
    for (size_t i = 0; i < text.size() && x + int(i) < ScreenWidth; ++i)
        ScreenBuffer[y * ScreenWidth + x + int(i)] = TScreenCell((attr << 8) | uint8_t(text[i]));
}

void Clear() {
    // A space (0x20) in attribute 0x07, in the same layout that Put uses.
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i) ScreenBuffer[i] = 0x0720;
}

// digits is a minimum width: Hex(0x3B, 4) gives "003B", while a longer value is printed whole.
std::string Hex(unsigned value, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*X", digits, value);
    return buf;
}

std::string Describe(const TEvent& e) {
    if (e.What == evKeyDown) {
        std::string s = "key " + Hex(e.KeyCode, 4) + " shift " + Hex(e.ShiftState, 2);
        // Control codes get no char part, so Enter reads "key 1C0D shift 00".
        if (e.CharCode >= 0x20)
            s += std::string(" char ") + char(e.CharCode);
        return s;
    }
    if (e.What == evPaste) {
        std::string s = "paste " + Hex(e.KeyCode, 4);
        if (e.CharCode >= 0x20)
            s += std::string(" char ") + char(e.CharCode);
        return s;
    }
    if (e.What == evMouseWheel)
        return std::string("mouse wheel ") + (e.Wheel < 0 ? "up" : "down") + " at " +
               std::to_string(e.Where.X) + "," + std::to_string(e.Where.Y);
    // Whatever is not down, up or move is called "auto"; main skips evMouseAuto before it gets
    // here.
    const char* kind = e.What == evMouseDown   ? "down"
                       : e.What == evMouseUp   ? "up"
                       : e.What == evMouseMove ? "move"
                                               : "auto";
    std::string s = std::string("mouse ") + kind + " " + Hex(e.Buttons, 2) + " at " +
                    std::to_string(e.Where.X) + "," + std::to_string(e.Where.Y);
    if (e.Double)
        s += " double";
    return s;
}

void Draw(const std::deque<std::string>& history) {
    Clear();
    std::string title = " keyview pid " + std::to_string(getpid()) + "  Alt-X quits ";
    Put(0, 0, title, kTitleAttr);
    for (size_t i = 0; i < history.size(); ++i) Put(1, int(i) + 2, history[i], kTextAttr);
    FlushScreen();
}

}  // namespace

int main() {
    std::string why;
    if (!InstallTerminal(&why)) {
        std::fprintf(stderr, "keyview: %s\n", why.c_str());
        return 1;
    }
    InitVideo();
    InitEvents();
    std::deque<std::string> history;
    Draw(history);
    for (;;) {
        TEvent e;
        // Each pass handles one event. Keys are asked for only when the mouse has nothing, and the
        // loop waits only when both are empty, so queued events are not delayed.
        GetMouseEvent(e);
        if (e.What == evNothing)
            GetKeyEvent(e);
        if (e.What == evNothing) {
            WaitForEvents(18);
            continue;
        }
        if (e.What == evKeyDown && e.KeyCode == kbAltX)
            break;
        if (e.What == evMouseAuto)
            continue;  // one per tick: too many to list
        history.push_front(Describe(e));
        if (history.size() > kHistory)
            history.pop_back();
        Draw(history);
    }
    DoneEvents();
    DoneVideo();
    return 0;
}
