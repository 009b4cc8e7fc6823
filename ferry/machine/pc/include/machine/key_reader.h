// Splits a byte stream into keys: a plain character (a whole UTF-8 sequence),
// or a function key's complete escape sequence (ESC [ ... final byte, ESC O x,
// or ESC and one character for Alt keys).
#pragma once

#include <functional>
#include <string>

#include "machine/host_terminal.h"

namespace machine {

// A byte source: returns the next byte (0..255), kEnd at end of input or on
// an error, kTimeout when no byte arrived within timeout_ms (-1 waits), and,
// for a wait without end only, kResized when the terminal changed its size.
struct ByteSource {
    static constexpr int kEnd = -1;
    static constexpr int kTimeout = -2;
    static constexpr int kResized = -3;
    std::function<int(int timeout_ms)> next;
};

// Reads one key, or reports a resize that came before its first byte. A lone ESC is a key of its
// own once no byte follows it within a short pause. Sequences are cut at a fixed length so a
// damaged stream cannot make one key without end.
HostKey ReadOneKey(const ByteSource& source);

}  // namespace machine
