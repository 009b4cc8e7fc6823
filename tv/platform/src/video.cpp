// The video manager: the PC text screen the views draw into.
#include <algorithm>
#include <vector>

#include "host.h"
#include "size_notice.h"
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

namespace {

// The rows of the screen in mode on the host as it is now.
int16_t RowsFor(uint16_t mode) {
    if (mode & smFont8x8) {
        // 50 rows when the terminal has (or had at start) room for them.
        int rows = std::max(HostSize().Y, startSize.Y);
        return rows >= 50 ? 50 : 43;
    }
    // A 24-row terminal (the common default) would cut off the last row, the
    // status line: the screen gets one row fewer instead.
    return HostSize().Y < 25 ? 24 : 25;
}

void SizeScreen(int16_t rows) {
    ScreenWidth = 80;
    ScreenHeight = rows;
    Cells().assign(size_t(ScreenWidth) * size_t(ScreenHeight), kBlank);
    ScreenBuffer = Cells().data();
    cursorPos.X = std::min<int16_t>(cursorPos.X, int16_t(ScreenWidth - 1));
    cursorPos.Y = std::min<int16_t>(cursorPos.Y, int16_t(ScreenHeight - 1));
}

}  // namespace

void SetVideoMode(uint16_t mode) {
    ScreenMode = mode;
    SizeScreen(RowsFor(mode));
    if (TDisplay* d = Host().display)
        d->RequestSize(ScreenWidth, (mode & smFont8x8) ? ScreenHeight : 25);
}

bool FitScreenToHost() {
    if ((ScreenMode & smFont8x8) || ScreenBuffer == nullptr)
        return false;
    int16_t rows = RowsFor(ScreenMode);
    if (rows == ScreenHeight)
        return false;
    SizeScreen(rows);
    return true;
}

bool HostTooSmall() {
    if (Host().display == nullptr)
        return false;
    TPoint size = HostSize();
    return size.X < MinHostCols || size.Y < MinHostRows;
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
    if (HostTooSmall()) {
        TPoint size = HostSize();
        std::vector<TScreenCell> notice = SizeNotice(size);
        d->Present(notice.data(), size.X, size.Y, TPoint{0, 0}, false);
        return;
    }
    bool inside = cursorPos.X >= 0 && cursorPos.Y >= 0 && cursorPos.X < ScreenWidth &&
                  cursorPos.Y < ScreenHeight;
    d->Present(ScreenBuffer, ScreenWidth, ScreenHeight, cursorPos, cursorVisible && inside);
}
