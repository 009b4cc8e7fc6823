// A stand-in for the video and event managers while the platform library is
// not built: a screen buffer of the mode's size, no input, and a display that
// may be installed to watch the frames.
#include <cstdlib>
#include <vector>

#include "tv/drivers.h"

uint16_t ScreenMode = smCO80;
int16_t ScreenWidth = 80;
int16_t ScreenHeight = 25;
bool HiResScreen = true;
TScreenCell* ScreenBuffer = nullptr;

uint16_t DoubleDelay = 8;
uint16_t RepeatDelay = 8;
bool MouseEvents = true;
uint8_t MouseButtons = 0;
TPoint MouseWhere = {0, 0};

namespace {
std::vector<TScreenCell> cells;
TDisplay* display = nullptr;
TPoint cursor = {0, 0};
bool cursorVisible = false;

void Allocate() {
    ScreenWidth = 80;
    ScreenHeight = (ScreenMode & smFont8x8) ? 50 : 25;
    cells.assign(size_t(ScreenWidth) * size_t(ScreenHeight), TScreenCell(0x0720));
    ScreenBuffer = cells.data();
}
}  // namespace

void InitVideo() { Allocate(); }
void DoneVideo() {
    cells.clear();
    ScreenBuffer = nullptr;
}
void SetVideoMode(uint16_t mode) {
    ScreenMode = mode;
    Allocate();
}
void SetCursor(int x, int y) { cursor = {int16_t(x), int16_t(y)}; }
void ShowCursor() { cursorVisible = true; }
void HideCursor() { cursorVisible = false; }
void FlushScreen() {
    if (display != nullptr && ScreenBuffer != nullptr)
        display->Present(ScreenBuffer, ScreenWidth, ScreenHeight, cursor, cursorVisible);
}

void InitEvents() {}
void DoneEvents() {}
void GetMouseEvent(TEvent& event) { event.What = evNothing; }
void GetKeyEvent(TEvent& event) { event.What = evNothing; }
uint8_t GetShiftState() { return 0; }
void WaitForEvents(uint32_t) {}

bool InstallTerminal(std::string* why) {
    if (why != nullptr) *why = "no terminal in this build";
    return false;
}
void InstallHost(TDisplay* d, TInputSource*, TClock*) { display = d; }
