/*
 * Checks how TInputDecoder turns raw terminal bytes into key, mouse and paste records. Most cases
 * are table rows: Decode feeds a row's bytes to a fresh decoder, drains its queue and has Describe
 * turn the records into text, and the test compares that list with the expected one, spelled in
 * the same format by Key and Pasted. Since whole lists are compared, a stray extra record fails a
 * row too. The tests at the end drive the decoder directly, to look at its state between bytes,
 * its queue limit and its button state.
 */
#include "tv/input_decoder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "tv/event.h"
#include "tv/keys.h"

namespace {

// Records in a compact text form: "K 3B00 00" (key code, shift state) or
// "M 01 10,5 00" (buttons held, cell, shift state), wheel "W -1 10,5",
// pasted text "P 1E61" (key code).
std::string Describe(const TInputRecord& r) {
    char buf[64];
    // Pasted text also arrives as Key records, so this test has to come before the plain key one.
    // In the same way the wheel is tested before the buttons: a wheel turn prints as W even while
    // a button is held, and its buttons and shift state are not compared.
    if (r.What == TInputRecord::Key && r.Pasted)
        std::snprintf(buf, sizeof buf, "P %04X", r.KeyCode);
    else if (r.What == TInputRecord::Key)
        std::snprintf(buf, sizeof buf, "K %04X %02X", r.KeyCode, r.ShiftState);
    else if (r.Wheel != 0)
        std::snprintf(buf, sizeof buf, "W %+d %d,%d", r.Wheel, r.X, r.Y);
    else
        std::snprintf(buf, sizeof buf, "M %02X %d,%d %02X", r.Buttons, r.X, r.Y, r.ShiftState);
    return buf;
}

// Feeds the bytes; a '|' in the description stands for the escape wait
// running out (Timeout()), and the input always ends with one.
std::vector<std::string> Decode(const std::string& bytes) {
    // A new decoder for each input keeps a half-read sequence, an open paste or a held button from
    // leaking into the next case.
    TInputDecoder d;
    for (char c : bytes) {
        if (c == '|')
            d.Timeout();
        else
            d.Feed(uint8_t(c));
    }
    // Without this last wait a lone ESC would stay pending and give no record. Records are drained
    // only after it, so a row checks their order, not the moment they appear.
    d.Timeout();
    std::vector<std::string> out;
    TInputRecord r;
    while (d.Next(r)) out.push_back(Describe(r));
    return out;
}

// The format has to match Describe's K form exactly. The low byte of a code is the character:
// 0x1E61 is 'a' (0x61), 0x2C5A is 'Z' (0x5A).
std::string Key(uint16_t code, uint8_t shift = 0) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "K %04X %02X", code, shift);
    return buf;
}

// There is no shift argument because the P form leaves the shift state out.
std::string Pasted(uint16_t code) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "P %04X", code);
    return buf;
}

// The name serves as the test's name and as the failure message. The bytes are built from a
// literal, which ends at its first zero byte, so a row written this way cannot contain NUL.
struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> expected;
};

constexpr uint8_t S = kbLeftShift, C = kbCtrlShift, A = kbAltShift;

// Holds no state; it lets the one test body below be instantiated with each table.
class DecoderTable : public ::testing::TestWithParam<Case> {};

// GoogleTest accepts only letters, digits and underscores here, so "F1-F4 ss3" becomes
// "F1_F4_ss3". Names within one table must still differ after this replacement.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

TEST_P(DecoderTable, Decodes) {
    EXPECT_EQ(Decode(GetParam().bytes), GetParam().expected) << GetParam().name;
}

// The terminal sends only the character, so Shift is inferred from it: 'Z' and '!' carry S. CR is
// Enter but LF is Ctrl-J, and DEL and BS both give a plain Backspace.
const Case kPlainKeys[] = {
    {"letters and digits", "aZ5", {Key(0x1E61), Key(0x2C5A, S), Key(0x0635)}},
    {"punctuation", "-;/ ", {Key(0x0C2D), Key(0x273B), Key(0x352F), Key(kbSpace)}},
    {"shifted punctuation", "!?~", {Key(0x0221, S), Key(0x353F, S), Key(0x297E, S)}},
    {"enter tab backspace", "\r\t\x7f\x08", {Key(kbEnter), Key(kbTab), Key(kbBack), Key(kbBack)}},
    {"ctrl letters", "\x01\x03\x1a", {Key(kbCtrlA, C), Key(kbCtrlC, C), Key(kbCtrlZ, C)}},
    {"line feed is Ctrl-J", "\n", {Key(kbCtrlJ, C)}},
    {"lone esc after the wait", "\x1b", {Key(kbEsc)}},
    {"esc esc", "\x1b\x1b", {Key(kbEsc), Key(kbEsc)}},
    {"esc then a key after the wait", "\x1b|x", {Key(kbEsc), Key(0x2D78)}},
};
INSTANTIATE_TEST_SUITE_P(Plain, DecoderTable, ::testing::ValuesIn(kPlainKeys), CaseName);

// ESC before a key means Alt, but ESC O and ESC [ also open longer sequences, so only the wait
// turns them into Alt keys. Some literals are split because a hex escape takes every hex digit
// that follows: "\x1bf" would be read as one escape.
const Case kAltKeys[] = {
    {"alt letters",
     "\x1bx\x1b"
     "f",
     {Key(kbAltX, A), Key(kbAltF, A)}},
    {"alt capital", "\x1bX", {Key(kbAltX, S | A)}},
    {"alt digits",
     "\x1b"
     "1\x1b"
     "9\x1b"
     "0",
     {Key(kbAlt1, A), Key(kbAlt9, A), Key(kbAlt0, A)}},
    {"alt minus equal space",
     "\x1b-\x1b=\x1b ",
     {Key(kbAltMinus, A), Key(kbAltEqual, A), Key(kbAltSpace, A)}},
    {"alt shift O and alt [ are ESC O and ESC [ alone",
     "\x1bO|\x1b[|",
     {Key(kbAltO, S | A), Key(0x1A00, A)}},
    {"alt enter and alt backspace as ESC DEL and ESC BS",
     "\x1b\r\x1b\x7f\x1b\x08",
     {Key(0x1C00, A), Key(kbAltBack, A), Key(kbAltBack, A)}},
};
INSTANTIATE_TEST_SUITE_P(Alt, DecoderTable, ::testing::ValuesIn(kAltKeys), CaseName);

// The second parameter is 1 plus the modifier bits (Shift 1, Alt 2, Ctrl 4): 6 is 1+1+4, Shift and
// Ctrl. Ctrl changes the key code, while Shift on an arrow only sets the shift state.
const Case kCursorKeys[] = {
    {"arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {Key(kbUp), Key(kbDown), Key(kbRight), Key(kbLeft)}},
    {"arrows in application mode", "\x1bOA\x1bOD", {Key(kbUp), Key(kbLeft)}},
    {"home end",
     "\x1b[H\x1b[F\x1b[1~\x1b[4~\x1bOH",
     {Key(kbHome), Key(kbEnd), Key(kbHome), Key(kbEnd), Key(kbHome)}},
    {"ins del pgup pgdn",
     "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
     {Key(kbIns), Key(kbDel), Key(kbPgUp), Key(kbPgDn)}},
    {"shift arrows keep the code", "\x1b[1;2C\x1b[1;2A", {Key(kbRight, S), Key(kbUp, S)}},
    {"ctrl arrows", "\x1b[1;5D\x1b[1;5C", {Key(kbCtrlLeft, C), Key(kbCtrlRight, C)}},
    {"ctrl home end pgup pgdn",
     "\x1b[1;5H\x1b[1;5F\x1b[5;5~\x1b[6;5~",
     {Key(kbCtrlHome, C), Key(kbCtrlEnd, C), Key(kbCtrlPgUp, C), Key(kbCtrlPgDn, C)}},
    {"shift and ctrl ins del",
     "\x1b[2;2~\x1b[3;2~\x1b[2;5~\x1b[3;5~",
     {Key(kbShiftIns, S), Key(kbShiftDel, S), Key(kbCtrlIns, C), Key(kbCtrlDel, C)}},
    {"shift ctrl right", "\x1b[1;6C", {Key(kbCtrlRight, S | C)}},
    {"alt arrow", "\x1b[1;3A", {Key(0x9800, A)}},
    {"shift tab", "\x1b[Z", {Key(kbShiftTab, S)}},
    // The Linux console's Shift+Tab (its back-tab key) is ESC TAB.
    {"shift tab on the linux console", "\x1b\t", {Key(kbShiftTab, S)}},
};
INSTANTIATE_TEST_SUITE_P(Cursor, DecoderTable, ::testing::ValuesIn(kCursorKeys), CaseName);

// The same key has several spellings: F1 is ESC O P, CSI 11~ or, on the Linux console, CSI [ A. In
// that last form the letter belongs to the sequence and must not be read as the Up arrow.
const Case kFunctionKeys[] = {
    {"F1-F4 ss3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {Key(kbF1), Key(kbF2), Key(kbF3), Key(kbF4)}},
    {"F1-F4 csi", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {Key(kbF1), Key(kbF2), Key(kbF3), Key(kbF4)}},
    {"F5-F10",
     "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
     {Key(kbF5), Key(kbF6), Key(kbF7), Key(kbF8), Key(kbF9), Key(kbF10)}},
    {"ctrl F5", "\x1b[15;5~", {Key(kbCtrlF5, C)}},
    {"shift F1 and shift F10", "\x1b[1;2P\x1b[21;2~", {Key(kbShiftF1, S), Key(kbShiftF10, S)}},
    {"alt F3 and ctrl F10", "\x1b[1;3R\x1b[21;5~", {Key(kbAltF3, A), Key(kbCtrlF10, C)}},
    {"modifier inside ss3", "\x1bO5P", {Key(kbCtrlF1, C)}},
    {"linux console F1 F5", "\x1b[[A\x1b[[E", {Key(kbF1), Key(kbF5)}},
};
INSTANTIATE_TEST_SUITE_P(Function, DecoderTable, ::testing::ValuesIn(kFunctionKeys), CaseName);

// The two encodings order their numbers differently: 27;5;13~ has the modifier before the
// character, 120;3u the character ('x') first. Both 127 and 8 count as Backspace.
const Case kExtendedKeys[] = {
    {"modifyOtherKeys ctrl enter", "\x1b[27;5;13~", {Key(kbCtrlEnter, C)}},
    {"csi u alt x", "\x1b[120;3u", {Key(kbAltX, A)}},
    {"csi u ctrl a", "\x1b[97;5u", {Key(kbCtrlA, C)}},
    {"csi u shift tab", "\x1b[9;2u", {Key(kbShiftTab, S)}},
    {"alt and ctrl backspace, csi u and modifyOtherKeys",
     "\x1b[127;3u\x1b[8;3u\x1b[27;3;127~\x1b[127;5u\x1b[27;5;8~",
     {Key(kbAltBack, A), Key(kbAltBack, A), Key(kbAltBack, A), Key(kbCtrlBack, C),
      Key(kbCtrlBack, C)}},
};
INSTANTIATE_TEST_SUITE_P(Extended, DecoderTable, ::testing::ValuesIn(kExtendedKeys), CaseName);

// Reports count cells from 1 and records from 0, so 11;6 becomes 10,5. In the button number 4 is
// Shift, 16 Ctrl, 32 motion and 64 the wheel: 81 is 64+16+1, wheel down with Ctrl. In the older
// form "+" is 43, less 32 is 11, so column 10.
const Case kMouse[] = {
    {"left press and release", "\x1b[<0;11;6M\x1b[<0;11;6m", {"M 01 10,5 00", "M 00 10,5 00"}},
    {"drag",
     "\x1b[<0;1;1M\x1b[<32;2;1M\x1b[<32;3;2M",
     {"M 01 0,0 00", "M 01 1,0 00", "M 01 2,1 00"}},
    {"right and middle",
     "\x1b[<2;5;5M\x1b[<1;5;5M\x1b[<2;5;5m",
     {"M 02 4,4 00", "M 06 4,4 00", "M 04 4,4 00"}},
    {"modifiers", "\x1b[<20;3;3M", {"M 01 2,2 06"}},
    {"wheel", "\x1b[<64;7;8M\x1b[<65;7;8M", {"W -1 6,7", "W +1 6,7"}},
    {"wheel with ctrl", "\x1b[<81;7;8M", {"W +1 6,7"}},
    {"wheel release and sideways wheel dropped",
     "\x1b[<64;7;8m\x1b[<66;7;8M\x1b[<67;7;8Mx",
     {Key(0x2D78)}},
    {"wheel keeps the held button", "\x1b[<0;2;2M\x1b[<65;2;2M", {"M 01 1,1 00", "W +1 1,1"}},
    {"motion without buttons", "\x1b[<35;9;9M", {"M 00 8,8 00"}},
    {"bad coordinates dropped", "\x1b[<0;0;5M\x1b[<0;5Ma", {Key(0x1E61)}},
    // The older encoding, from terminals without SGR reports: CSI M and three
    // bytes, each the value plus 32; a release does not say which button.
    {"older encoding: press, drag, release",
     "\x1b[M +&\x1b[M@,&\x1b[M#,&",
     {"M 01 10,5 00", "M 01 11,5 00", "M 00 11,5 00"}},
    {"older encoding: right button with shift and ctrl", "\x1b[M6##", {"M 02 2,2 06"}},
    {"older encoding: wheel", "\x1b[M`!!\x1b[Ma!!", {"W -1 0,0", "W +1 0,0"}},
    {"older encoding: bytes above 127 are positions, not text", "\x1b[M \xE9\xA1", {"M 01 200,128 00"}},
    {"older encoding: position out of range dropped", "\x1b[M  !x", {Key(0x2D78)}},
    {"older encoding cut off by the wait", "\x1b[M |x", {Key(0x2D78)}},
};
INSTANTIATE_TEST_SUITE_P(Mouse, DecoderTable, ::testing::ValuesIn(kMouse), CaseName);

// Characters beyond ASCII come as their code page number with a zero high byte: U+00E9 gives
// 0x0082. A byte that cannot continue a sequence ends it but is itself still decoded, so the 'a'
// after a cut-off one survives.
const Case kUtf8[] = {
    {"latin", "\xC3\xA9\xC3\x9C", {Key(0x0082), Key(0x009A)}},
    {"box drawing and shade", "\xE2\x95\x94\xE2\x96\x91", {Key(0x00C9), Key(0x00B0)}},
    {"greek", "\xCF\x80", {Key(0x00E3)}},
    {"outside the code page dropped",
     "\xE2\x82\xAC"
     "a\xF0\x9F\x98\x80"
     "b",
     {Key(0x1E61), Key(0x3062)}},
    {"overlong and stray bytes dropped",
     "\xC0\xAF\x80"
     "a\xFF",
     {Key(0x1E61)}},
    {"cut-off sequence, then ascii",
     "\xE2\x95"
     "a",
     {Key(0x1E61)}},
    {"cut-off by the wait", "\xE2|a", {Key(0x1E61)}},
};
INSTANTIATE_TEST_SUITE_P(Utf8, DecoderTable, ::testing::ValuesIn(kUtf8), CaseName);

// An unknown or malformed sequence is swallowed through its final byte, so none of it leaks out as
// typed text; the trailing 'x' shows that decoding resumes right after. When ESC, a control byte
// or UTF-8 interrupts a sequence, the unfinished part is dropped and the interrupting input is
// decoded normally.
const Case kBadSequences[] = {
    {"unknown csi swallowed", "\x1b[99;99zx", {Key(0x2D78)}},
    {"unknown tilde number", "\x1b[99~x", {Key(0x2D78)}},
    {"terminal replies swallowed", "\x1b[?1;2c\x1b[>0;95;0c\x1b[I\x1b[Ox", {Key(0x2D78)}},
    {"cut off by the wait", "\x1b[1;|x", {Key(0x2D78)}},
    {"ss3 with a modifier cut off by the wait", "\x1bO5|x", {Key(0x2D78)}},
    {"csi cut off by the wait after a private marker", "\x1b[<0;|x", {Key(0x2D78)}},
    {"cut off by another sequence", "\x1b[1;5\x1b[A", {Key(kbUp)}},
    {"cut off by a control byte", "\x1b[12\r", {Key(kbEnter)}},
    {"cut off by utf-8", "\x1b[3\xC3\xA9", {Key(0x0082)}},
    {"too many parameters", "\x1b[1;2;3;4;5;6;7;8;9;10Ax", {Key(0x2D78)}},
    {"huge parameter", "\x1b[99999999999999999999;5Cx", {Key(0x2D78)}},
    {"mouse with too few parameters", "\x1b[<0;5Mx", {Key(0x2D78)}},
    {"private marker in the middle", "\x1b[1?Ax", {Key(0x2D78)}},
    {"intermediate byte", "\x1b[1 Ax", {Key(0x2D78)}},
    {"sub-parameters skipped", "\x1b[97:65;2ux", {Key(0x1E41, S), Key(0x2D78)}},
};
// Between CSI 200~ and CSI 201~ characters become pasted records and key sequences vanish whole,
// the x of ESC x included. CR LF counts as one break but CR CR as two, so the second row has five
// Enters. The wait also closes a paste, so the CR after it is a typed Enter.
const Case kPaste[] = {
    {"text between the brackets",
     "\x1b[200~aB \x1b[201~c",
     {Pasted(0x1E61), Pasted(0x3042), Pasted(kbSpace), Key(0x2E63)}},
    {"each line break once: CR LF, LF, CR",
     "\x1b[200~a\r\nb\nc\rd\r\r\x1b[201~",
     {Pasted(0x1E61), Pasted(kbEnter), Pasted(0x3062), Pasted(kbEnter), Pasted(0x2E63),
      Pasted(kbEnter), Pasted(0x2064), Pasted(kbEnter), Pasted(kbEnter)}},
    {"tab kept, other control bytes dropped",
     "\x1b[200~\t\x01\x7f\x08\x1fx\x1b[201~",
     {Pasted(kbTab), Pasted(0x2D78)}},
    {"key sequences inside are no keys",
     "\x1b[200~a\x1b[A\x1bx\x1b[21~\x1bOPb\x1b[201~",
     {Pasted(0x1E61), Pasted(0x3062)}},
    {"utf-8 text", "\x1b[200~\xC3\xA9\xE2\x82\xAC\x1b[201~", {Pasted(0x0082)}},
    {"a mouse report inside still counts",
     "\x1b[200~a\x1b[<0;2;2Mb\x1b[201~",
     {Pasted(0x1E61), "M 01 1,1 00", Pasted(0x3062)}},
    {"an end without a start is nothing", "\x1b[201~\r", {Key(kbEnter)}},
    {"an end that never comes: the wait ends the paste",
     "\x1b[200~a|\r",
     {Pasted(0x1E61), Key(kbEnter)}},
    {"a second start changes nothing",
     "\x1b[200~a\x1b[200~b\x1b[201~c",
     {Pasted(0x1E61), Pasted(0x3062), Key(0x2E63)}},
};
INSTANTIATE_TEST_SUITE_P(Paste, DecoderTable, ::testing::ValuesIn(kPaste), CaseName);

INSTANTIATE_TEST_SUITE_P(Bad, DecoderTable, ::testing::ValuesIn(kBadSequences), CaseName);

// While a sequence is open, Pending is true although no record is ready. The final '~' completes
// Home at once, without a Timeout.
TEST(InputDecoder, PendingUntilSequenceEnds) {
    TInputDecoder d;
    d.Feed(0x1B);
    EXPECT_TRUE(d.Pending());
    EXPECT_TRUE(d.Empty());
    d.Feed('[');
    d.Feed('1');
    EXPECT_TRUE(d.Pending());
    d.Feed('~');
    EXPECT_FALSE(d.Pending());
    TInputRecord r;
    ASSERT_TRUE(d.Next(r));
    EXPECT_EQ(r.KeyCode, kbHome);
}

// Everything is fed before the first Next, since draining in between would make room. Of
// kMaxRecords + 100 keys exactly kMaxRecords remain.
TEST(InputDecoder, OutputIsBounded) {
    TInputDecoder d;
    std::string many(TInputDecoder::kMaxRecords + 100, 'a');
    d.Feed(reinterpret_cast<const uint8_t*>(many.data()), many.size());
    size_t n = 0;
    TInputRecord r;
    while (d.Next(r)) ++n;
    EXPECT_EQ(n, TInputDecoder::kMaxRecords);
}

// Next is never called: the button state follows the reports as they are fed, not as records are
// taken. A release in this encoding names its button, so the right one stays held.
TEST(InputDecoder, ButtonStateFollowsReports) {
    TInputDecoder d;
    std::string s = "\x1b[<0;1;1M\x1b[<2;1;1M";
    d.Feed(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    EXPECT_EQ(d.Buttons(), mbLeftButton | mbRightButton);
    s = "\x1b[<0;1;1m";
    d.Feed(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    EXPECT_EQ(d.Buttons(), mbRightButton);
}

}  // namespace
