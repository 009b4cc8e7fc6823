// Lines of a host text file as the designer reads them: UTF-8 converted to
// code page 437, lines ending in LF or CR LF, at most 255 characters a line.
//
// The splitter is a state machine over the file's bytes, fed in pieces of any
// size, so a file of any content (binary junk, NUL bytes, lines of any length,
// no final line end) is read in bounded memory:
// - a character code page 437 has, and every ASCII byte (controls and NUL
//   included), becomes its byte; a character it lacks, and every byte that is
//   not part of well-formed UTF-8, becomes "?";
// - a byte order mark at the very start of the file is dropped;
// - a line longer than 255 characters keeps its first 255, the rest up to
//   the line end is skipped;
// - a CR right before the LF belongs to the line end; a CR elsewhere is a
//   character of the line;
// - the text after the last line end, if any, is the last line.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class TTextLines {
public:
    static constexpr size_t MaxLineLen = 255;

    // Receives each line; the view is valid during the call only.
    using TLineSink = std::function<void(std::string_view line)>;

    explicit TTextLines(TLineSink sink);

    // The next bytes of the file.
    void Feed(std::string_view bytes);
    // The end of the file: hands on the last line if it has no line end.
    void Finish();

private:
    void Byte(uint8_t b);
    void Char(uint8_t c);
    void Append(uint8_t c);
    void CodePoint(char32_t cp);
    void EndLine();

    TLineSink Sink;
    std::string Line;
    bool LineStarted = false;  // bytes were read since the last line end
    bool PendingCR = false;    // a CR that a LF may turn into the line end
    bool AtFileStart = true;
    // The UTF-8 sequence being read: bytes still expected, its code point so
    // far and the smallest code point its length may encode.
    int Need = 0;
    char32_t Partial = 0;
    char32_t Smallest = 0;
};
