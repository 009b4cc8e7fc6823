/*
 * Turns the bytes a terminal sends into key and mouse records. Feed hands each byte to the handler
 * for state_; the handlers gather parameters, move to the next state and end in Key, PastedKey or
 * Mouse, which queue records through Emit for Next to take out. A control or non-ASCII byte that
 * cuts a sequence short goes back through Ground, so it is not lost. Some keys send just the start
 * of a longer sequence, so the caller has to call Timeout when input pauses to settle them. Paste
 * mode and the held mouse buttons outlive single sequences.
 */
#include "tv/input_decoder.h"

#include "tv/cp437.h"
#include "tv/event.h"
#include "tv/keys.h"
#include "tv/utf8.h"

namespace {

// PC scan codes of the printable ASCII characters on a US keyboard, and
// whether Shift is held to type them.
struct CharKey {
    uint8_t scan;
    bool shifted;
};

CharKey ScanForAscii(uint8_t ch) {
    // The literals are split because a hex escape takes in every hex digit after it: \x1E directly
    // followed by "asdf" would swallow the a.
    static const char* const kRows[] = {
        // scan code of the first character, then the unshifted and shifted rows
        "\x02"
        "1234567890-="
        "\0"
        "!@#$%^&*()_+",
        "\x10"
        "qwertyuiop[]"
        "\0"
        "QWERTYUIOP{}",
        "\x1E"
        "asdfghjkl;'`"
        "\0"
        "ASDFGHJKL:\"~",
        "\x2B"
        "\\zxcvbnm,./"
        "\0"
        "|ZXCVBNM<>?",
    };
    // Length of one half of each row. The halves have to line up, since the index in either one is
    // added to the first scan code.
    static const size_t kLen[] = {12, 12, 12, 11};
    if (ch == ' ')
        return {0x39, false};
    for (size_t r = 0; r < 4; ++r) {
        const char* row = kRows[r];
        uint8_t first = uint8_t(row[0]);
        const char* plain = row + 1;
        // Skips the scan code, the unshifted half and the NUL between the halves.
        const char* shifted = row + 1 + kLen[r] + 1;
        for (size_t i = 0; i < kLen[r]; ++i) {
            if (uint8_t(plain[i]) == ch)
                return {uint8_t(first + i), false};
            // For 'W' the second row matches at index 1 of its shifted half: 0x10 + 1 = 0x11, with
            // Shift.
            if (uint8_t(shifted[i]) == ch)
                return {uint8_t(first + i), true};
        }
    }
    // Scan code 0 means that no key types this character.
    return {0, false};
}

// The modifier parameter is one more than a set of bits: 1 Shift, 2 Alt, 4 Ctrl, 8 Meta. So 6 is 5
// + 1, Shift and Ctrl. A missing parameter (0) and a plain 1 both give no shift state.
uint8_t ShiftFromModifier(int m) {
    if (m < 2)
        return 0;
    int bits = m - 1;
    uint8_t s = 0;
    if (bits & 1)
        s |= kbLeftShift;
    if (bits & (2 | 8))
        s |= kbAltShift;  // Alt or Meta
    if (bits & 4)
        s |= kbCtrlShift;
    return s;
}

// Keys without a character: code with no modifier, Shift, Ctrl, Alt.
enum class Special : uint8_t {
    // The order of the values matters: each one is the row of its key in kSpecial, and F1 to F5
    // are also reached by adding to F1.
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PgUp,
    PgDn,
    Ins,
    Del,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    // Has no row in kSpecial, so it must be ruled out before SpecialCode is called.
    None
};

constexpr uint16_t kSpecial[][4] = {
    {kbUp, kbUp, 0x8D00, 0x9800},           {kbDown, kbDown, 0x9100, 0xA000},
    {kbLeft, kbLeft, kbCtrlLeft, 0x9B00},   {kbRight, kbRight, kbCtrlRight, 0x9D00},
    {kbHome, kbHome, kbCtrlHome, 0x9700},   {kbEnd, kbEnd, kbCtrlEnd, 0x9F00},
    {kbPgUp, kbPgUp, kbCtrlPgUp, 0x9900},   {kbPgDn, kbPgDn, kbCtrlPgDn, 0xA100},
    {kbIns, kbShiftIns, kbCtrlIns, 0xA200}, {kbDel, kbShiftDel, kbCtrlDel, 0xA300},
    {kbF1, kbShiftF1, kbCtrlF1, kbAltF1},   {kbF2, kbShiftF2, kbCtrlF2, kbAltF2},
    {kbF3, kbShiftF3, kbCtrlF3, kbAltF3},   {kbF4, kbShiftF4, kbCtrlF4, kbAltF4},
    {kbF5, kbShiftF5, kbCtrlF5, kbAltF5},   {kbF6, kbShiftF6, kbCtrlF6, kbAltF6},
    {kbF7, kbShiftF7, kbCtrlF7, kbAltF7},   {kbF8, kbShiftF8, kbCtrlF8, kbAltF8},
    {kbF9, kbShiftF9, kbCtrlF9, kbAltF9},   {kbF10, kbShiftF10, kbCtrlF10, kbAltF10},
    {0x8500, 0x8700, 0x8900, 0x8B00},       {0x8600, 0x8800, 0x8A00, 0x8C00},
};

// One column is chosen even when several modifiers are held: Ctrl wins over Alt, and Alt over
// Shift. Ctrl+Shift+F1 gives kbCtrlF1; the callers still pass the whole shift state along in the
// record.
uint16_t SpecialCode(Special k, uint8_t shift) {
    const uint16_t* row = kSpecial[size_t(k)];
    if (shift & kbCtrlShift)
        return row[2];
    if (shift & kbAltShift)
        return row[3];
    if (shift & (kbLeftShift | kbRightShift))
        return row[1];
    return row[0];
}

// Shared by the CSI and SS3 forms, so ESC [ A and ESC O A are both Up.
Special SpecialForFinal(uint8_t final) {
    switch (final) {
        case 'A':
            return Special::Up;
        case 'B':
            return Special::Down;
        case 'C':
            return Special::Right;
        case 'D':
            return Special::Left;
        case 'H':
            return Special::Home;
        case 'F':
            return Special::End;
        case 'P':
            return Special::F1;
        case 'Q':
            return Special::F2;
        case 'R':
            return Special::F3;
        case 'S':
            return Special::F4;
        default:
            return Special::None;
    }
}

// The numbers of the function keys have gaps (16 and 22 are unused), so they cannot be worked out
// from F1 by adding.
Special SpecialForTilde(int n) {
    switch (n) {
        case 1:
        case 7:
            return Special::Home;
        case 2:
            return Special::Ins;
        case 3:
            return Special::Del;
        case 4:
        case 8:
            return Special::End;
        case 5:
            return Special::PgUp;
        case 6:
            return Special::PgDn;
        case 11:
            return Special::F1;
        case 12:
            return Special::F2;
        case 13:
            return Special::F3;
        case 14:
            return Special::F4;
        case 15:
            return Special::F5;
        case 17:
            return Special::F6;
        case 18:
            return Special::F7;
        case 19:
            return Special::F8;
        case 20:
            return Special::F9;
        case 21:
            return Special::F10;
        case 23:
            return Special::F11;
        case 24:
            return Special::F12;
        default:
            return Special::None;
    }
}

// Alt+character: Alt+letter and Alt+punctuation give the key's scan code with
// no character; the digit row has codes of its own.
uint16_t AltCodeForChar(uint8_t ch) {
    if (ch == ' ')
        return kbAltSpace;
    // Neighbouring digits are one scan code apart, in the high byte: Alt+3 is kbAlt1 + 0x0200.
    if (ch >= '1' && ch <= '9')
        return uint16_t(kbAlt1 + ((ch - '1') << 8));
    if (ch == '0')
        return kbAlt0;
    if (ch == '-')
        return kbAltMinus;
    if (ch == '=')
        return kbAltEqual;
    // The shifted flag is not used, so Alt+x and Alt+X share a code; the callers report Shift in
    // the shift state.
    CharKey k = ScanForAscii(ch);
    return uint16_t(k.scan << 8);
}

}  // namespace

// Builds a key code with the scan code in the high byte and the character in the low one: 'a'
// gives 0x1E61, 'A' gives 0x1E41 and Shift. Control characters and those from 0x80 up get no scan
// code. shift may be null when the caller has no use for it.
uint16_t TInputDecoder::KeyForChar(uint8_t ch, uint8_t* shift) {
    if (shift)
        *shift = 0;
    if (ch >= 0x80 || ch < 0x20 || ch == 0x7F)
        return ch;
    CharKey k = ScanForAscii(ch);
    if (shift && k.shifted)
        *shift = kbLeftShift;
    return uint16_t((k.scan << 8) | ch);
}

// When the queue is full the new record is dropped and the older ones stay.
void TInputDecoder::Emit(const TInputRecord& r) {
    if (out_.size() < kMaxRecords)
        out_.push_back(r);
}

void TInputDecoder::Key(uint16_t code, uint8_t shift) {
    // Inside a paste only text counts: a key sequence there (ESC x, CSI ...)
    // is not something the user pressed.
    if (!paste_)
        EmitKey(code, shift, false);
}

void TInputDecoder::PastedKey(uint16_t code) {
    EmitKey(code, 0, true);
}

void TInputDecoder::EmitKey(uint16_t code, uint8_t shift, bool pasted) {
    TInputRecord r;
    r.What = TInputRecord::Key;
    r.KeyCode = code;
    r.ShiftState = shift;
    r.Pasted = pasted;
    Emit(r);
}

void TInputDecoder::PastedByte(uint8_t b) {
    bool afterCr = pasteCr_;
    // The old value is saved first, because this flag must describe the byte just before the next
    // one.
    pasteCr_ = b == 0x0D;
    if (b == 0x0D) {
        PastedKey(kbEnter);
    } else if (b == 0x0A) {
        // CR, LF and the pair CR LF each make one Enter: the LF right after a CR is skipped. CR LF
        // LF gives two.
        if (!afterCr)
            PastedKey(kbEnter);
    } else if (b == 0x09) {
        PastedKey(kbTab);
    } else if (b >= 0x20 && b < 0x7F) {
        // The shift state is not asked for, so a pasted 'A' arrives with no Shift.
        PastedKey(KeyForChar(b));
    }
    // Other control characters in a paste are dropped.
}

// Takes out the oldest record. When there is none, record is left as it was.
bool TInputDecoder::Next(TInputRecord& record) {
    if (out_.empty())
        return false;
    record = out_.front();
    out_.pop_front();
    return true;
}

void TInputDecoder::Feed(const uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) Feed(bytes[i]);
}

void TInputDecoder::Feed(uint8_t b) {
    switch (state_) {
        case State::Ground:
            Ground(b);
            break;
        case State::Escape:
            AfterEscape(b);
            break;
        case State::Csi:
            InCsi(b);
            break;
        case State::Ss3:
            InSs3(b);
            break;
        case State::LinuxFn:
            // One byte settles this sequence, whatever it is.
            state_ = State::Ground;
            if (b >= 'A' && b <= 'E') {
                // 'C' is F1 + 2, which is F3.
                Key(SpecialCode(Special(size_t(Special::F1) + (b - 'A')), 0), 0);
            } else if (b < 0x20 || b >= 0x7F) {
                // Such a byte starts something new. Other characters are dropped along with the
                // sequence.
                Ground(b);
            }
            break;
        case State::Utf8:
            Utf8Byte(b);
            break;
        case State::OldMouse:
            OldMouseByte(b);
            break;
    }
}

// Settles a sequence whose next byte did not come. A bare ESC, ESC O or ESC [ was a key press;
// anything longer is dropped. The keys are sent before paste_ is cleared, so that a sequence cut
// off inside a paste still yields none.
void TInputDecoder::Timeout() {
    if (state_ == State::Escape) {
        Key(kbEsc, 0);
    } else if (state_ == State::Ss3 && params_[0] == 0) {
        PlainByte('O', true);  // ESC O and nothing more: Alt+Shift+O
    } else if (state_ == State::Csi && paramCount_ == 0 && private_ == 0 && intermediate_ == 0 &&
               !overflow_) {
        PlainByte('[', true);  // ESC [ and nothing more: Alt+[
    }
    // Also gives up a half-read character or mouse report.
    state_ = State::Ground;
    // The end of a paste that stopped coming will not come: what follows is
    // typed again.
    paste_ = false;
    pasteCr_ = false;
}

// A byte outside any sequence, or after ESC when alt is set.
void TInputDecoder::PlainByte(uint8_t b, bool alt) {
    uint8_t altFlag = alt ? kbAltShift : 0;
    switch (b) {
        case 0x0D:
            // With Alt the low byte is zero and only the scan code stays.
            Key(alt ? 0x1C00 : kbEnter, altFlag);
            return;
        case 0x09:
            // ESC TAB is the Linux console's Shift+Tab (its back-tab key);
            // elsewhere Alt+Tab seldom reaches a terminal program.
            if (alt)
                Key(kbShiftTab, kbLeftShift);
            else
                Key(kbTab, 0);
            return;
        // Both bytes mean Backspace, so Ctrl+H cannot be told from it here.
        case 0x7F:
        case 0x08:
            Key(alt ? kbAltBack : kbBack, altFlag);
            return;
        case 0x00:
            // NUL is Ctrl+@, and @ is on the 2 key, scan code 0x03.
            Key(0x0300, uint8_t(kbCtrlShift | altFlag));  // with or without Alt
            return;
        case 0x1C:
            Key(alt ? 0x2B00 : 0x2B1C, uint8_t(kbCtrlShift | altFlag));
            return;
        case 0x1D:
            Key(alt ? 0x1B00 : 0x1B1D, uint8_t(kbCtrlShift | altFlag));
            return;
        case 0x1E:
            Key(alt ? 0x0700 : 0x071E, uint8_t(kbCtrlShift | altFlag));
            return;
        case 0x1F:
            Key(alt ? 0x0C00 : 0x0C1F, uint8_t(kbCtrlShift | altFlag));
            return;
        default:
            break;
    }
    if (b >= 0x01 && b <= 0x1A) {  // Ctrl+letter
        uint8_t scan = ScanForAscii(uint8_t('a' + b - 1)).scan;
        Key(alt ? uint16_t(scan << 8) : uint16_t((scan << 8) | b), uint8_t(kbCtrlShift | altFlag));
        return;
    }
    if (b >= 0x20 && b < 0x7F) {
        uint8_t shift = 0;
        // Called for Alt too, because it finds out whether Shift is held: ESC A is reported with
        // both Alt and Shift.
        uint16_t code = KeyForChar(b, &shift);
        if (alt)
            code = AltCodeForChar(b);
        Key(code, uint8_t(shift | altFlag));
    }
}

void TInputDecoder::Ground(uint8_t b) {
    // ESC is followed up even inside a paste, as the end of the paste is itself an escape
    // sequence.
    if (b == 0x1B) {
        state_ = State::Escape;
        return;
    }
    if (b < 0x80) {
        if (paste_)
            PastedByte(b);
        else
            PlainByte(b, false);
        return;
    }
    Utf8Byte(b);
}

// Invalid sequences are dropped; a sequence cut off by a byte that cannot
// continue it is dropped and that byte read afresh. Characters the PC does not
// have, and its control glyphs, are dropped too.
void TInputDecoder::Utf8Byte(uint8_t b) {
    if (state_ != State::Utf8)
        utf8_ = TUtf8Decoder();  // a sequence cut off by a timeout is forgotten
    TUtf8Decoder::Step step = utf8_.Feed(b);
    // Set before the byte is read afresh below, so that Ground starts from a clean state and
    // whatever state it picks is kept.
    state_ = step == TUtf8Decoder::Step::More ? State::Utf8 : State::Ground;
    if (step == TUtf8Decoder::Step::Broken) {
        Ground(b);
        return;
    }
    if (step != TUtf8Decoder::Step::Char)
        return;
    int ch = UnicodeToCp437(utf8_.CodePoint());
    if (ch < 0x20 || ch == 0x7F)
        return;
    uint8_t shift = 0;
    uint16_t code = KeyForChar(uint8_t(ch), &shift);
    if (paste_) {
        // PastedByte does not see this character, so the flag is cleared here. Otherwise an LF
        // after it would be taken for the second half of a CR LF.
        pasteCr_ = false;
        PastedKey(code);
    } else {
        Key(code, shift);
    }
}

// Decides what an ESC began. '[' and 'O' open a sequence, though they may turn out to be Alt+[ and
// Alt+Shift+O, which Timeout settles.
void TInputDecoder::AfterEscape(uint8_t b) {
    if (b == '[') {
        StartCsi();
        state_ = State::Csi;
        return;
    }
    if (b == 'O') {
        // SS3 collects its modifier in params_[0], so the parameters have to be cleared here as
        // well.
        StartCsi();
        state_ = State::Ss3;
        return;
    }
    if (b == 0x1B) {  // Esc pressed twice: the first is the key itself
        // The state stays Escape, since the second ESC may open a sequence of its own: ESC ESC [ A
        // gives Esc and then Up.
        Key(kbEsc, 0);
        return;
    }
    state_ = State::Ground;
    // Alt is read only with ASCII characters; before any other byte the ESC counts as the Esc key.
    if (b >= 0x80) {
        Key(kbEsc, 0);
        Ground(b);
        return;
    }
    PlainByte(b, true);
}

// The parameters must all be zero, because digits are added onto them in place and an empty one is
// read as 0.
void TInputDecoder::StartCsi() {
    for (int& p : params_) p = 0;
    paramCount_ = 0;
    paramStarted_ = false;
    overflow_ = false;
    private_ = 0;
    intermediate_ = 0;
    inSubParam_ = false;
}

// Collects parameters until a final byte. For "1;5C", '1' opens the first, ';' closes it, '5'
// opens the second and 'C' ends with 1 and 5. When overflow_ is set the sequence is still read to
// its final byte, so that its tail does not show up as typed text, but it is not acted on.
void TInputDecoder::InCsi(uint8_t b) {
    if (b >= '0' && b <= '9') {
        if (inSubParam_)
            return;
        if (!paramStarted_) {
            if (paramCount_ >= kMaxParams) {
                overflow_ = true;
                inSubParam_ = true;  // ignore the rest of this parameter
                return;
            }
            paramStarted_ = true;
            ++paramCount_;
        }
        int& p = params_[paramCount_ - 1];
        p = p * 10 + (b - '0');
        // Capped after each digit, so a long row of digits cannot make the value grow without
        // bound.
        if (p > kMaxParamValue) {
            overflow_ = true;
            p = kMaxParamValue;
        }
        return;
    }
    if (b == ';') {
        // A parameter with digits was counted at its first digit, so only an empty one is counted
        // here: ";5" gives 0 and 5.
        if (!paramStarted_) {  // empty parameter: default 0
            if (paramCount_ < kMaxParams)
                ++paramCount_;
            else
                overflow_ = true;
        }
        paramStarted_ = false;
        inSubParam_ = false;
        return;
    }
    if (b == ':') {
        // Digits after a colon are skipped up to the next semicolon: "97:65;5" is read as 97 and
        // 5.
        inSubParam_ = true;
        return;
    }
    if (b >= 0x3C && b <= 0x3F) {  // private marker: only valid first
        if (paramCount_ == 0 && !paramStarted_ && private_ == 0 && intermediate_ == 0)
            private_ = b;
        else
            overflow_ = true;
        return;
    }
    if (b == '[' && paramCount_ == 0 && !paramStarted_ && private_ == 0) {
        state_ = State::LinuxFn;  // Linux console F1-F5: ESC [ [ A..E
        return;
    }
    if (b >= 0x20 && b <= 0x2F) {
        // Only the last one is kept; FinishCsi just asks whether there was any.
        intermediate_ = b;
        return;
    }
    if (b >= 0x40 && b <= 0x7E) {
        // Must come before FinishCsi, which may set the state to OldMouse.
        state_ = State::Ground;
        if (!overflow_)
            FinishCsi(b);
        return;
    }
    // A control byte or a non-ASCII byte cannot be part of the sequence: the
    // sequence was cut off; drop it and read the byte afresh.
    state_ = State::Ground;
    Ground(b);
}

void TInputDecoder::InSs3(uint8_t b) {
    if (b >= '0' && b <= '9') {  // some terminals put the modifier here
        // ESC O 5 P collects 5 here and then gives Ctrl+F1.
        params_[0] = params_[0] * 10 + (b - '0');
        if (params_[0] > kMaxParamValue)
            params_[0] = kMaxParamValue;
        return;
    }
    state_ = State::Ground;
    if (b < 0x20 || b >= 0x7F) {
        Ground(b);
        return;
    }
    uint8_t shift = ShiftFromModifier(params_[0]);
    Special k = SpecialForFinal(b);
    if (k != Special::None) {
        Key(SpecialCode(k, shift), shift);
        return;
    }
    switch (b) {  // keypad in application mode
        case 'M':
            Key(kbEnter, shift);
            return;
        case 'k':
            Key(kbGrayPlus, shift);
            return;
        case 'm':
            Key(kbGrayMinus, shift);
            return;
        case 'j':
            // Here and in the two cases below the low byte is the character on the key: '*', '/'
            // and '.'.
            Key(0x372A, shift);
            return;
        case 'o':
            Key(0x352F, shift);
            return;
        case 'n':
            Key(0x342E, shift);
            return;
        default:
            // 'p' to 'y' are the digits 0 to 9, so 'r' types a 2. They are reported like the
            // digits of the main keyboard.
            if (b >= 'p' && b <= 'y')
                PlainByte(uint8_t('0' + (b - 'p')), false);
            return;
    }
}

void TInputDecoder::ModifiedKey(uint32_t code, uint8_t shift) {
    bool ctrl = shift & kbCtrlShift, alt = shift & kbAltShift,
         shifted = shift & (kbLeftShift | kbRightShift);
    switch (code) {
        case 13:
            Key(ctrl ? kbCtrlEnter : alt ? 0x1C00 : kbEnter, shift);
            return;
        case 9:
            // Shift is looked at first here, so Ctrl+Shift+Tab is still a back-tab.
            Key(shifted ? kbShiftTab : ctrl ? 0x9400 : alt ? 0xA500 : kbTab, shift);
            return;
        case 27:
            Key(alt ? 0x0100 : kbEsc, shift);
            return;
        case 8:
        case 127:
            Key(ctrl ? kbCtrlBack : alt ? kbAltBack : kbBack, shift);
            return;
        case 32:
            Key(alt ? kbAltSpace : kbSpace, shift);
            return;
        default:
            break;
    }
    if (code >= 0x20 && code < 0x7F) {
        uint8_t ch = uint8_t(code);
        // The number may be that of the unshifted letter: 97 with Shift becomes 'A'. Characters
        // other than letters are taken as they come.
        if (shifted && ch >= 'a' && ch <= 'z')
            ch = uint8_t(ch - 'a' + 'A');
        // Alt is tested before Ctrl, so Ctrl+Alt+letter gets the Alt code.
        if (alt) {
            Key(AltCodeForChar(ch), shift);
        } else if (ctrl && ((ch | 0x20) >= 'a' && (ch | 0x20) <= 'z')) {
            // The case is folded first, so 'C' and 'c' both give 3 and the code 0x2E03, the same
            // as byte 3 in PlainByte.
            uint8_t c = uint8_t((ch | 0x20) - 'a' + 1);
            Key(uint16_t((ScanForAscii(uint8_t(ch | 0x20)).scan << 8) | c), shift);
        } else {
            // Ctrl with a digit or a punctuation mark ends here: the code is that of the plain
            // character and Ctrl shows only in the shift state.
            Key(KeyForChar(ch), shift);
        }
        return;
    }
    if (code >= 0x80) {
        int ch = UnicodeToCp437(char32_t(code));
        if (ch >= 0x20 && ch != 0x7F)
            Key(uint16_t(ch), shift);
    }
}

void TInputDecoder::FinishMouse(bool release) {
    if (paramCount_ < 3 || intermediate_ != 0)
        return;
    Mouse(params_[0], params_[1], params_[2], release);
}

// Every byte counts as a value, so positions past column 95 (bytes above
// 127) are not read as UTF-8.
void TInputDecoder::OldMouseByte(uint8_t b) {
    // The index stays below 3, as FinishCsi sets it to 0 on entry and the third byte leaves this
    // state.
    oldMouse_[oldMouseCount_++] = b;
    if (oldMouseCount_ < 3)
        return;
    state_ = State::Ground;
    // Each value is sent with 32 added: a space and two '!' mean button code 0 at column 1, row 1.
    int code = oldMouse_[0] - 32, x = oldMouse_[1] - 32, y = oldMouse_[2] - 32;
    if (code < 0)
        return;
    if ((code & (3 | 32 | 64)) == 3) {
        // A release: every button is up; reported as a move with none held.
        if (x >= 1 && y >= 1)
            buttons_ = 0;
        // As a motion with button 3, Mouse adds no button to the set that was just cleared.
        code |= 32;
    }
    Mouse(code, x, y, false);
}

// Reads the button code as bits: 1 and 2 number the button, 4, 8 and 16 are Shift, Alt and Ctrl,
// 32 is motion, 64 the wheel. So 20 is the left button with Shift and Ctrl. Positions arrive
// counted from 1 and are stored from 0.
void TInputDecoder::Mouse(int b, int x, int y, bool release) {
    if (x < 1 || y < 1)
        return;
    TInputRecord r;
    r.What = TInputRecord::Mouse;
    r.X = int16_t(x - 1 > 32767 ? 32767 : x - 1);
    r.Y = int16_t(y - 1 > 32767 ? 32767 : y - 1);
    if (b & 4)
        r.ShiftState |= kbLeftShift;
    if (b & 8)
        r.ShiftState |= kbAltShift;
    if (b & 16)
        r.ShiftState |= kbCtrlShift;
    static constexpr uint8_t kButton[3] = {mbLeftButton, mbMiddleButton, mbRightButton};
    int button = b & 3;
    if (b & 128)
        return;    // buttons 8-11
    if (b & 64) {  // wheel: no button state changes
        // 64 turns up (-1) and 65 down (1); 66 and 67 are ignored.
        if (button > 1 || release)
            return;
        r.Wheel = int8_t(button == 0 ? -1 : 1);
    } else if (b & 32) {  // motion
        // A drag names the button held, so the button counts as down even if its press was not
        // seen. Button 3 means none and leaves the set alone.
        if (button != 3)
            buttons_ |= kButton[button];
    } else {
        if (button == 3)
            return;
        if (release)
            buttons_ &= uint8_t(~kButton[button]);
        else
            buttons_ |= kButton[button];
    }
    // All the buttons now held, not just the one that changed.
    r.Buttons = buttons_;
    Emit(r);
}

void TInputDecoder::FinishCsi(uint8_t final) {
    if (final == 'M' && paramCount_ == 0 && private_ == 0 && intermediate_ == 0) {
        // The three values follow as raw bytes. This replaces the Ground state that InCsi has just
        // set.
        state_ = State::OldMouse;
        oldMouseCount_ = 0;
        return;
    }
    if (private_ == '<') {
        if (final == 'M' || final == 'm')
            FinishMouse(final == 'm');
        return;
    }
    if (private_ != 0 || intermediate_ != 0)
        return;  // replies and unknown sequences
    auto param = [&](size_t i, int def) {
        // Both a missing parameter and a 0 stand for the default.
        return i < paramCount_ && params_[i] != 0 ? params_[i] : def;
    };
    if (final == '~') {
        int n = param(0, 0);
        if (n == 200 || n == 201) {  // bracketed paste starts, ends
            paste_ = n == 200;
            pasteCr_ = false;
            return;
        }
        if (n == 27) {  // modifyOtherKeys: CSI 27 ; modifier ; code ~
            // 27;5;105 is Ctrl+I: code 0x1709 with Ctrl, not a Tab.
            if (paramCount_ >= 3)
                ModifiedKey(uint32_t(params_[2]), ShiftFromModifier(params_[1]));
            return;
        }
        Special k = SpecialForTilde(n);
        if (k == Special::None)
            return;
        uint8_t shift = ShiftFromModifier(param(1, 1));
        // 3;5 followed by ~ gives kbCtrlDel.
        Key(SpecialCode(k, shift), shift);
        return;
    }
    if (final == 'u') {  // CSI code ; modifier u
        // 97;5 followed by u is Ctrl+A, code 0x1E01.
        if (paramCount_ >= 1)
            ModifiedKey(uint32_t(params_[0]), ShiftFromModifier(param(1, 1)));
        return;
    }
    if (final == 'Z') {
        // The sequence itself means back-tab, so Shift is added even when no modifier is given.
        uint8_t shift = uint8_t(ShiftFromModifier(param(1, 1)) | kbLeftShift);
        Key(kbShiftTab, shift);
        return;
    }
    Special k = SpecialForFinal(final);
    if (k == Special::None)
        return;
    // The first parameter is not used here: 1;5 followed by C is Ctrl+Right.
    uint8_t shift = ShiftFromModifier(param(1, 1));
    Key(SpecialCode(k, shift), shift);
}
