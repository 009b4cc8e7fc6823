/*
 * Gathers the bytes of one key per call and keeps nothing between calls. The first byte is waited
 * for without limit; what it is decides how many more belong to the key, and each of those has
 * only a short pause to arrive. A missing byte ends the key with what has come so far.
 */
#include "machine/key_reader.h"

namespace machine {
namespace {
constexpr int kEscapePauseMs = 50;
// Ends a sequence whose final byte does not come; ESC and [ count towards it.
constexpr size_t kMaxSequence = 32;
}  // namespace

HostKey ReadOneKey(const ByteSource& source) {
    HostKey key;
    int first = source.next(-1);
    if (first == ByteSource::kResized) {
        key.resized = true;
        return key;
    }
    if (first < 0)
        return key;
    key.bytes += char(first);
    if (first == 0x1B) {
        // Silence here means the Esc key alone.
        int second = source.next(kEscapePauseMs);
        if (second < 0)
            return key;
        key.bytes += char(second);
        if (second == '[') {
            // Parameters and intermediates, up to the final byte 40h..7Eh.
            while (key.bytes.size() < kMaxSequence) {
                int b = source.next(kEscapePauseMs);
                if (b < 0)
                    break;
                key.bytes += char(b);
                if (b >= 0x40 && b <= 0x7E)
                    break;
            }
        } else if (second == 'O') {
            int b = source.next(kEscapePauseMs);
            if (b >= 0)
                key.bytes += char(b);
        }
        return key;
    }
    // The continuation bytes of a UTF-8 character belong to the same key.
    int more = (first & 0xE0) == 0xC0   ? 1
               : (first & 0xF0) == 0xE0 ? 2
               : (first & 0xF8) == 0xF0 ? 3
                                        : 0;
    // Ж is D0h 96h: D0h & E0h is C0h, so one byte follows.
    for (int i = 0; i < more; ++i) {
        int b = source.next(kEscapePauseMs);
        if (b < 0)
            break;
        key.bytes += char(b);
    }
    return key;
}

}  // namespace machine
