/*
 * Serves as display, input and clock in one object that keeps its screen in memory. Present stores
 * each frame in cells_, where Cell reads it back; Install makes the object the host before it
 * starts video and events.
 */
#include "tv/offscreen_terminal.h"

#include <algorithm>

#include "host.h"

namespace {
// A space (0x20) with attribute 0x07.
constexpr TScreenCell kBlank = 0x0720;
}

TOffscreenTerminal::TOffscreenTerminal(int cols, int rows) {
    SetSize(cols, rows);
}

TOffscreenTerminal::~TOffscreenTerminal() {
    // Leave no dangling host behind.
    if (Host().display == this)
        InstallHost(nullptr, nullptr, nullptr);
}

void TOffscreenTerminal::Install() {
    InstallHost(this, this, this);
    InitVideo();
    InitEvents();
}

void TOffscreenTerminal::SetSize(int cols, int rows) {
    cols_ = std::clamp(cols, 1, 1000);
    rows_ = std::clamp(rows, 1, 1000);
    // A change of size wipes the old contents.
    cells_.assign(size_t(cols_) * size_t(rows_), kBlank);
}

TScreenCell TOffscreenTerminal::Cell(int x, int y) const {
    return InRange(x, y) ? cells_[size_t(y) * size_t(cols_) + size_t(x)] : TScreenCell(0);
}

void TOffscreenTerminal::Present(const TScreenCell* cells, int cols, int rows, TPoint cursor,
                                 bool cursorVisible) {
    for (int y = 0; y < rows_; ++y)
        for (int x = 0; x < cols_; ++x)
            cells_[size_t(y) * size_t(cols_) + size_t(x)] =
                x < cols && y < rows ? cells[size_t(y) * size_t(cols) + size_t(x)] : kBlank;
    cursor_ = cursor;
    cursorVisible_ = cursorVisible;
}

// Has no input to give and returns at once, whatever the timeout.
size_t TOffscreenTerminal::Read(uint8_t* /*buf*/, size_t /*cap*/, int /*timeoutMs*/) {
    return 0;
}
