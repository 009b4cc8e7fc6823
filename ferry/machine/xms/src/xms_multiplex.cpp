/*
 * Answers the two XMS multiplex calls and places the hookable header at the entry point.
 */
#include "xms/xms_multiplex.h"

#include <cstring>

namespace machine {

bool XmsMultiplex(Registers& r, bool driverInstalled, FarPtr entry) {
    if (!driverInstalled)
        return false;
    if (r.ax == 0x4300) {
        // Only AL changes; AH keeps 43h.
        r.set_al(0x80);
        return true;
    }
    if (r.ax == 0x4310) {
        r.es = entry.segment;
        r.bx = entry.offset;
        return true;
    }
    return false;
}

bool WriteXmsEntryHeader(Memory& memory, FarPtr entry) {
    // Asking for the full header length up front rules out a partial write.
    uint8_t* at = memory.at(entry, sizeof kXmsEntryHeader);
    if (at == nullptr)
        return false;
    std::memcpy(at, kXmsEntryHeader, sizeof kXmsEntryHeader);
    return true;
}

}  // namespace machine
