// The video manager: the PC text screen the views draw into.
#include <algorithm>
#include <vector>

#include "host.h"
#include "tv/drivers.h"

uint16_t ScreenMode = smCO80;
int16_t ScreenWidth = 80;
int16_t ScreenHeight = 25;
bool HiResScreen = false;
TScreenCell* ScreenBuffer = nullptr;

namespace {

constexpr TScreenCell kBlank = 0x0720;  // light grey on black space

std::vector<TScreenCell>& Cells() {
    static std::vector<TScreenCell> cells;
    return cells;
}

TPoint cursorPos{0, 0};
// The host's size when the video manager started, before any size request
// took effect.
TPoint startSize{80, 25};
bool cursorVisible = false;

TPoint HostSize() {
    TDisplay* d = Host().display;
    return d ? d->Size() : TPoint{80, 25};
}

}  // namespace

THost& Host() {
    static THost host;
    return host;
}

void InstallHost(TDisplay* display, TInputSource* input, TClock* clock) {
    Host() = THost{display, input, clock};
    ResetEventState();
}

void SuspendDisplay() {
    if (TDisplay* d = Host().display)
        d->Suspend();
}

void ResumeDisplay() {
    if (TDisplay* d = Host().display)
        d->Resume();
}

void InitVideo() {
    startSize = HostSize();
    HiResScreen = startSize.X >= 80 && startSize.Y >= 43;
    SetVideoMode(ScreenMode);
}

void DoneVideo() {
    std::fill(Cells().begin(), Cells().end(), kBlank);
    cursorVisible = false;
}

void SetVideoMode(uint16_t mode) {
    ScreenMode = mode;
    ScreenWidth = 80;
    ScreenHeight = 25;
    if (mode & smFont8x8) {
        // 50 rows when the terminal has (or had at start) room for them.
        int rows = std::max(HostSize().Y, startSize.Y);
        ScreenHeight = rows >= 50 ? 50 : 43;
    }
    Cells().assign(size_t(ScreenWidth) * size_t(ScreenHeight), kBlank);
    ScreenBuffer = Cells().data();
    if (TDisplay* d = Host().display)
        d->RequestSize(ScreenWidth, ScreenHeight);
    cursorPos.X = std::min<int16_t>(cursorPos.X, int16_t(ScreenWidth - 1));
    cursorPos.Y = std::min<int16_t>(cursorPos.Y, int16_t(ScreenHeight - 1));
}

void SetCursor(int x, int y) {
    cursorPos = {int16_t(std::clamp(x, -1, 32767)), int16_t(std::clamp(y, -1, 32767))};
}

void ShowCursor() {
    cursorVisible = true;
}
void HideCursor() {
    cursorVisible = false;
}

void FlushScreen() {
    TDisplay* d = Host().display;
    if (!d || !ScreenBuffer)
        return;
    bool inside = cursorPos.X >= 0 && cursorPos.Y >= 0 && cursorPos.X < ScreenWidth &&
                  cursorPos.Y < ScreenHeight;
    d->Present(ScreenBuffer, ScreenWidth, ScreenHeight, cursorPos, cursorVisible && inside);
}
