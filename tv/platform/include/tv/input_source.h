// Where the event manager's input comes from: bytes the terminal sent, read
// with a timeout, or input records a test scripted directly.
#pragma once

#include <cstddef>
#include <cstdint>

// One decoded piece of input: a key press, or the mouse's state after a
// report (buttons held now, position in cells from the top-left, wheel).
// Keys that arrived inside a bracketed paste are marked Pasted: they are text
// the user pasted, not keys pressed; a line break in a paste is one kbEnter
// (CR LF counts once) and a tab is kbTab.
struct TInputRecord {
    enum Kind : uint8_t { Key, Mouse };
    Kind What = Key;
    uint16_t KeyCode = 0;    // Key: scan code high byte, character low byte
    uint8_t ShiftState = 0;  // kbXXXShift flags held with the key or mouse report
    uint8_t Buttons = 0;     // Mouse: mbXXXButton flags held after the report
    int16_t X = 0, Y = 0;    // Mouse: 0-based cell
    int8_t Wheel = 0;        // Mouse: -1 wheel up, +1 wheel down, 0 none
    bool Pasted = false;     // Key: part of a bracketed paste
};

class TInputSource {
public:
    virtual ~TInputSource() = default;
    // Waits at most timeoutMs (0: just look) for bytes and stores up to cap of
    // them in buf. Returns how many were stored; 0 on timeout or interruption
    // (a resize, say), never blocks longer than asked.
    virtual size_t Read(uint8_t* buf, size_t cap, int timeoutMs) = 0;
    // Input that is already decoded (scripted by tests). The event manager
    // takes these before it reads bytes.
    virtual bool TakeRecord(TInputRecord& /*record*/) { return false; }
    // True once after the host's screen changed size.
    virtual bool TakeResize() { return false; }
    // Ctrl-Z was pressed. A host with job control stops the program as a
    // shell stops its job (the terminal handed back, taken again and the
    // screen redrawn when continued) and answers true; false leaves Ctrl-Z
    // an ordinary key (no job control: SIGTSTP was ignored at the start).
    virtual bool StopForKey() { return false; }
};
