/*
 * Decodes UTF-8 bytes, arriving in pieces of any size, into lines of code page 437 text for a
 * sink. Byte assembles sequences, CodePoint checks and maps them, and Char finds line ends. The
 * state lives in members, so a sequence or a CR LF pair may be split between Feed calls, and
 * Finish must follow the last one.
 */
#include "kestrel/text_lines.h"

#include <utility>

#include "tv/cp437.h"

namespace {
constexpr uint8_t notInCodePage = '?';
constexpr char32_t byteOrderMark = 0xFEFF;
}  // namespace

TTextLines::TTextLines(TLineSink sink) : Sink(std::move(sink)) {
    Line.reserve(MaxLineLen);
}

void TTextLines::Feed(std::string_view bytes) {
    for (char b : bytes) Byte(uint8_t(b));
}

void TTextLines::Finish() {
    if (Need > 0) {
        Need = 0;
        Char(notInCodePage);
    }
    if (PendingCR) {
        PendingCR = false;
        Append('\r');
    }
    if (LineStarted)
        EndLine();
}

void TTextLines::Byte(uint8_t b) {
    LineStarted = true;
    if (Need > 0) {
        if ((b & 0xC0) == 0x80) {
            Partial = (Partial << 6) | (b & 0x3F);
            if (--Need == 0)
                CodePoint(Partial);
            return;
        }
        // A sequence cut short: it counts as one bad character, and b starts
        // afresh.
        Need = 0;
        Char(notInCodePage);
    }
    if (b < 0x80) {
        Char(b);
    } else if (b >= 0xC2 && b <= 0xDF) {
        // Smallest lets CodePoint refuse overlong forms: E0 80 80 decodes to 0, below 0x800, and
        // becomes one '?'.
        Need = 1, Partial = b & 0x1F, Smallest = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        Need = 2, Partial = b & 0x0F, Smallest = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        Need = 3, Partial = b & 0x07, Smallest = 0x10000;
    } else {
        Char(notInCodePage);  // a stray continuation byte or an invalid lead
    }
}

void TTextLines::CodePoint(char32_t cp) {
    bool wellFormed = cp >= Smallest && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    if (wellFormed && cp == byteOrderMark && AtFileStart) {
        AtFileStart = false;
        // A file holding only the mark thus yields no line.
        LineStarted = false;
        return;
    }
    int c = wellFormed ? UnicodeToCp437(cp) : -1;
    Char(c >= 0 ? uint8_t(c) : notInCodePage);
}

void TTextLines::Char(uint8_t c) {
    AtFileStart = false;
    if (c == '\n') {
        PendingCR = false;
        EndLine();
        return;
    }
    // A held CR is dropped only before a line feed: "a\r\r\n" gives "a\r".
    if (PendingCR) {
        PendingCR = false;
        Append('\r');
    }
    if (c == '\r')
        PendingCR = true;
    else
        Append(c);
}

void TTextLines::Append(uint8_t c) {
    // Characters beyond MaxLineLen are dropped, not carried into another line.
    if (Line.size() < MaxLineLen)
        Line.push_back(char(c));
}

void TTextLines::EndLine() {
    Sink(Line);
    Line.clear();
    LineStarted = false;
}
