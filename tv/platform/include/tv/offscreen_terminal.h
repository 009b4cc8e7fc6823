// TOffscreenTerminal: a terminal that exists only in memory, for a program
// that runs the framework to make a picture rather than to talk to a user
// (kestrelc show). It keeps what FlushScreen presents as cells; it has no
// input (every read finds nothing, at once) and its clock stands still, so
// that what it shows never depends on when it was drawn. Suspending, resuming
// and asking for another size change nothing.
//
// Ownership: the terminal owns its cells. Install makes it the host, which
// then refers to it; destroying it while it is the host leaves no host.
#pragma once

#include <cstdint>
#include <vector>

#include "tv/drivers.h"
#include "tv/input_source.h"

class TOffscreenTerminal : public TDisplay, public TInputSource, public TClock {
public:
    // cols and rows are clamped to 1..1000.
    explicit TOffscreenTerminal(int cols = 80, int rows = 25);
    ~TOffscreenTerminal() override;
    TOffscreenTerminal(const TOffscreenTerminal&) = delete;
    TOffscreenTerminal& operator=(const TOffscreenTerminal&) = delete;

    // Installs this terminal as the host and starts the video manager (at
    // the current ScreenMode) and the event manager on it.
    void Install();

    int Cols() const { return cols_; }
    int Rows() const { return rows_; }
    // The cell last presented at (x, y); 0 outside the terminal.
    TScreenCell Cell(int x, int y) const;
    TPoint Cursor() const { return cursor_; }
    bool CursorVisible() const { return cursorVisible_; }

    // ---- TDisplay, TInputSource, TClock -----------------------------------
    TPoint Size() const override { return {int16_t(cols_), int16_t(rows_)}; }
    // Cells beyond the presented screen show as blanks; presented cells
    // beyond the terminal are dropped.
    void Present(const TScreenCell* cells, int cols, int rows, TPoint cursor,
                 bool cursorVisible) override;
    size_t Read(uint8_t* buf, size_t cap, int timeoutMs) override;
    uint32_t Ticks() const override { return 0; }

protected:
    // A new size, all blank (clamped as in the constructor).
    void SetSize(int cols, int rows);

private:
    bool InRange(int x, int y) const { return x >= 0 && y >= 0 && x < cols_ && y < rows_; }

    int cols_ = 0, rows_ = 0;
    std::vector<TScreenCell> cells_;
    TPoint cursor_{0, 0};
    bool cursorVisible_ = false;
};
