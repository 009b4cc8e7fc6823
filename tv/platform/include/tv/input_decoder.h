// Turns the bytes an xterm-compatible terminal sends into PC key codes and
// mouse states. A pure state machine: it is fed bytes, and told when no byte
// came within the escape wait; it never reads, sleeps or looks at a clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "tv/input_source.h"
#include "tv/utf8.h"

class TInputDecoder {
public:
    // The most records kept undelivered; further input is dropped, like a
    // full keyboard buffer.
    static constexpr size_t kMaxRecords = 1024;

    void Feed(uint8_t byte);
    void Feed(const uint8_t* bytes, size_t count);
    // No byte followed within the escape wait: a lone ESC becomes the Esc
    // key; any cut-off sequence is dropped; an unfinished paste ends.
    void Timeout();
    // True while a sequence has begun and not ended (wait, then Timeout()).
    bool Pending() const { return state_ != State::Ground; }
    // True between the start and the end of a bracketed paste (CSI 200~ and
    // CSI 201~). A paste whose end never comes is ended by Timeout().
    bool InPaste() const { return paste_; }
    // Takes the oldest decoded record.
    bool Next(TInputRecord& record);
    bool Empty() const { return out_.empty(); }
    // Mouse buttons held according to the reports so far.
    uint8_t Buttons() const { return buttons_; }

    // The key code (and shift flags) the PC gives for a code page 437
    // character typed on a US keyboard; scan code 0 for other characters.
    static uint16_t KeyForChar(uint8_t ch, uint8_t* shift = nullptr);

private:
    enum class State : uint8_t { Ground, Escape, Csi, Ss3, LinuxFn, Utf8, OldMouse };
    static constexpr size_t kMaxParams = 8;
    static constexpr int kMaxParamValue = 100000;

    void Ground(uint8_t b);
    void AfterEscape(uint8_t b);
    void InCsi(uint8_t b);
    void InSs3(uint8_t b);
    void Utf8Byte(uint8_t b);
    void FinishCsi(uint8_t final);
    // SGR report: CSI < b ; x ; y M (press, motion) or m (release).
    void FinishMouse(bool release);
    // Older report: CSI M and three bytes, button code, column and row, each
    // plus 32; a release (button 3) does not say which button.
    void OldMouseByte(uint8_t b);
    // b is the report's button code, x and y count from 1.
    void Mouse(int b, int x, int y, bool release);
    void StartCsi();
    void Key(uint16_t code, uint8_t shift);
    void PlainByte(uint8_t b, bool alt);
    void ModifiedKey(uint32_t code, uint8_t shift);
    void Emit(const TInputRecord& r);
    void EmitKey(uint16_t code, uint8_t shift, bool pasted);
    // A byte of pasted text outside any sequence, and the pasted key it gives.
    void PastedByte(uint8_t b);
    void PastedKey(uint16_t code);

    State state_ = State::Ground;
    // CSI parameters.
    int params_[kMaxParams] = {};
    size_t paramCount_ = 0;
    bool paramStarted_ = false;
    bool overflow_ = false;  // too many or too large parameters: drop at the end
    uint8_t private_ = 0;    // '<', '?', '>' or '=' right after CSI
    uint8_t intermediate_ = 0;
    bool inSubParam_ = false;  // after ':' until the next ';'
    // The bytes of an older mouse report read so far.
    uint8_t oldMouse_[3] = {};
    size_t oldMouseCount_ = 0;
    TUtf8Decoder utf8_;

    uint8_t buttons_ = 0;
    // Bracketed paste: inside one, and whether the last pasted byte was a CR
    // (so that the LF of a CR LF makes no second line break).
    bool paste_ = false;
    bool pasteCr_ = false;
    std::deque<TInputRecord> out_;
};
