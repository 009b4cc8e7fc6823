// A terminal for tests: the off-screen terminal's cells, read as text and
// attribute bytes, with scripted input and a clock that moves only when the
// test advances it. Every frame presented is also sent through the screen
// writer to the tests' terminal model at 80x25, 80x24 and 132x43, with and
// without REP, erase to end of line and line shifts; a frame the model then
// does not show ends the test program with a message (a fault of the writer).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tv/offscreen_terminal.h"

class TScreenReplay;

class FakeTerminal : public TOffscreenTerminal {
public:
    explicit FakeTerminal(int cols = 80, int rows = 25);
    ~FakeTerminal() override;

    // ---- What the screen shows (cells outside the terminal are clipped) --
    uint8_t Char(int x, int y) const;
    uint8_t Attr(int x, int y) const;
    // Row y as code page 437 bytes, or as UTF-8 text.
    std::string Row(int y) const;
    std::string RowText(int y) const;
    // The attribute bytes of row y.
    std::vector<uint8_t> RowAttrs(int y) const;
    // All rows (code page 437 bytes), each followed by '\n'.
    std::string Screen() const;
    // The first cell where text (code page 437) starts, or {-1, -1}.
    TPoint Find(std::string_view text) const;
    bool Contains(std::string_view text) const { return Find(text).X >= 0; }
    int PresentCount() const { return presents_; }
    bool Suspended() const { return suspended_; }
    // The last size asked for by RequestSize ({0, 0} if none); the fake does
    // not change its size by itself.
    TPoint RequestedSize() const { return requested_; }

    // ---- Scripted input, delivered in the order pushed --------------------
    void PushKey(uint16_t keyCode, uint8_t shiftState = 0);
    // Each code page 437 character as the key that types it.
    void PushText(std::string_view cp437);
    // Raw bytes as a terminal would send them (escape sequences, UTF-8).
    void PushBytes(std::string_view bytes);
    // The mouse's state after a report: buttons held now, 0-based cell.
    void PushMouse(uint8_t buttons, int x, int y, uint8_t shiftState = 0);
    void MouseDown(int x, int y, uint8_t buttons = mbLeftButton) { PushMouse(buttons, x, y); }
    void MouseMove(int x, int y, uint8_t buttons = mbLeftButton) { PushMouse(buttons, x, y); }
    void MouseUp(int x, int y) { PushMouse(0, x, y); }
    // Press and release at one cell.
    void Click(int x, int y, uint8_t buttons = mbLeftButton);
    // The terminal changes size; the next event poll repaints.
    void Resize(int cols, int rows);
    bool InputEmpty() const { return script_.empty(); }

    // ---- Clock ----------------------------------------------------------
    void Advance(uint32_t ticks) { ticks_ += ticks; }
    void SetTicks(uint32_t ticks) { ticks_ = ticks; }

    // ---- TDisplay, TInputSource, TClock -----------------------------------
    void Present(const TScreenCell* cells, int cols, int rows, TPoint cursor,
                 bool cursorVisible) override;
    void Suspend() override { suspended_ = true; }
    void Resume() override { suspended_ = false; }
    void RequestSize(int cols, int rows) override { requested_ = {int16_t(cols), int16_t(rows)}; }
    size_t Read(uint8_t* buf, size_t cap, int timeoutMs) override;
    bool TakeRecord(TInputRecord& record) override;
    bool TakeResize() override;
    // With job control set, Ctrl-Z counts a stop (Stops) instead of arriving.
    bool StopForKey() override {
        stops_ += JobControl ? 1 : 0;
        return JobControl;
    }
    bool JobControl = false;
    int Stops() const { return stops_; }
    uint32_t Ticks() const override { return ticks_; }

private:
    struct Item {
        bool isRecord = false;
        TInputRecord record;
        std::string bytes;
    };
    int presents_ = 0;
    int stops_ = 0;
    bool suspended_ = false;
    bool resized_ = false;
    TPoint requested_{0, 0};
    uint32_t ticks_ = 0;
    std::deque<Item> script_;
    std::vector<std::unique_ptr<TScreenReplay>> replays_;
};
