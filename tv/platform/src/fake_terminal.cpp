/*
 * Plays both sides of a terminal from memory. Frames go to the base class, whose cells the text
 * and attribute queries read, and then through a set of screen writer replays. Input waits in
 * script_, one queue of ready-made records and raw bytes; Read and TakeRecord each serve the front
 * item only when it is of their kind, so the scripted order holds across both.
 */
#include "tv/fake_terminal.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tv/cp437.h"
#include "tv/input_decoder.h"
#include "tv/screen_replay.h"

// Six replays, each size with no capabilities and with all three. The sizes do not depend on cols
// and rows, so an 80x25 frame is also tried clipped to 24 rows.
FakeTerminal::FakeTerminal(int cols, int rows) : TOffscreenTerminal(cols, rows) {
    for (TPoint size : {TPoint{80, 25}, TPoint{80, 24}, TPoint{132, 43}})
        for (TScreenCaps caps : {TScreenCaps{}, TScreenCaps{true, true, true}})
            replays_.push_back(std::make_unique<TScreenReplay>(size, caps));
}

FakeTerminal::~FakeTerminal() = default;

uint8_t FakeTerminal::Char(int x, int y) const {
    return uint8_t(Cell(x, y) & 0xFF);
}
uint8_t FakeTerminal::Attr(int x, int y) const {
    return uint8_t(Cell(x, y) >> 8);
}

// One code page byte per cell, so an index into the string is a column; RowText's UTF-8 does not
// keep that.
std::string FakeTerminal::Row(int y) const {
    std::string row;
    if (y < 0 || y >= Rows())
        return row;
    row.reserve(size_t(Cols()));
    for (int x = 0; x < Cols(); ++x) row += char(Char(x, y));
    return row;
}

std::string FakeTerminal::RowText(int y) const {
    return Cp437ToUtf8(Row(y));
}

std::vector<uint8_t> FakeTerminal::RowAttrs(int y) const {
    std::vector<uint8_t> attrs;
    if (y < 0 || y >= Rows())
        return attrs;
    for (int x = 0; x < Cols(); ++x) attrs.push_back(Attr(x, y));
    return attrs;
}

std::string FakeTerminal::Screen() const {
    std::string s;
    for (int y = 0; y < Rows(); ++y) s += Row(y) + '\n';
    return s;
}

// Searches each row by itself, from the top, so text that runs on into the next row is not found.
TPoint FakeTerminal::Find(std::string_view text) const {
    if (text.empty())
        return {0, 0};
    for (int y = 0; y < Rows(); ++y) {
        size_t at = Row(y).find(text);
        if (at != std::string::npos)
            return {int16_t(at), int16_t(y)};
    }
    return {-1, -1};
}

void FakeTerminal::Present(const TScreenCell* cells, int cols, int rows, TPoint cursor,
                           bool cursorVisible) {
    ++presents_;
    TOffscreenTerminal::Present(cells, cols, rows, cursor, cursorVisible);
    // The replays keep their writer's state between frames, so each one has to see every frame in
    // order.
    for (auto& replay : replays_)
        if (std::string fault = replay->Present(cells, cols, rows, cursor, cursorVisible);
            !fault.empty()) {
            std::fprintf(stderr, "FakeTerminal: frame %d through the screen writer at %s\n",
                         presents_, fault.c_str());
            std::abort();
        }
}

void FakeTerminal::PushKey(uint16_t keyCode, uint8_t shiftState) {
    Item item;
    item.isRecord = true;
    item.record.What = TInputRecord::Key;
    item.record.KeyCode = keyCode;
    item.record.ShiftState = shiftState;
    script_.push_back(item);
}

void FakeTerminal::PushText(std::string_view cp437) {
    for (char c : cp437) {
        uint8_t shift = 0;
        uint16_t code = TInputDecoder::KeyForChar(uint8_t(c), &shift);
        PushKey(code, shift);
    }
}

void FakeTerminal::PushBytes(std::string_view bytes) {
    Item item;
    item.bytes.assign(bytes);
    script_.push_back(item);
}

// Clamped to what int16_t holds: -5 becomes 0. Positions beyond the screen's right or bottom edge
// stay so, which lets a script press outside it.
void FakeTerminal::PushMouse(uint8_t buttons, int x, int y, uint8_t shiftState) {
    Item item;
    item.isRecord = true;
    item.record.What = TInputRecord::Mouse;
    item.record.Buttons = buttons;
    item.record.X = int16_t(std::clamp(x, 0, 32767));
    item.record.Y = int16_t(std::clamp(y, 0, 32767));
    item.record.ShiftState = shiftState;
    script_.push_back(item);
}

void FakeTerminal::Click(int x, int y, uint8_t buttons) {
    PushMouse(buttons, x, y);
    PushMouse(0, x, y);
}

// The flag stays until TakeResize reads it, so several resizes before that are reported as one.
void FakeTerminal::Resize(int cols, int rows) {
    SetSize(cols, rows);
    resized_ = true;
}

size_t FakeTerminal::Read(uint8_t* buf, size_t cap, int /*timeoutMs*/) {
    // Never waits: the fake has either scripted bytes now or none at all.
    if (script_.empty() || script_.front().isRecord || cap == 0)
        return 0;
    std::string& bytes = script_.front().bytes;
    // Takes from one item at a time: with a cap of 256, 300 bytes come as 256 and then 44.
    size_t n = std::min(cap, bytes.size());
    std::copy_n(bytes.begin(), n, buf);
    bytes.erase(0, n);
    if (bytes.empty())
        script_.pop_front();
    return n;
}

bool FakeTerminal::TakeRecord(TInputRecord& record) {
    if (script_.empty() || !script_.front().isRecord)
        return false;
    record = script_.front().record;
    script_.pop_front();
    return true;
}

bool FakeTerminal::TakeResize() {
    bool r = resized_;
    resized_ = false;
    return r;
}
