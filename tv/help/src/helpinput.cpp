/*
 * Serves positioned reads from a byte string in memory, where one failed read makes all later ones
 * fail.
 */
#include "tv/help/helpinput.h"

#include <cstring>
#include <limits>

uint32_t TMemoryHelpInput::GetSize() {
    return bytes_.size() > std::numeric_limits<uint32_t>::max()
               ? std::numeric_limits<uint32_t>::max()
               : uint32_t(bytes_.size());
}

bool TMemoryHelpInput::Read(void* buf, std::size_t n) {
    // Seek takes positions past the end, so pos_ is tested before the subtraction, which would
    // wrap.
    if (!ok_ || pos_ > bytes_.size() || n > bytes_.size() - pos_) {
        ok_ = false;
        return false;
    }
    std::memcpy(buf, bytes_.data() + pos_, n);
    pos_ += n;
    return true;
}
