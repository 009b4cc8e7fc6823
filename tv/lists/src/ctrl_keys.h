// The WordStar control keys the editing views accept as cursor keys.
#pragma once

#include <cstdint>

#include "tv/keys.h"

namespace tvlists {

// Ctrl-S, D, E, X, A, F, G, V, R, C and H as Left, Right, Up, Down, Home, End,
// Del, Ins, PgUp, PgDn and Backspace; every other key code unchanged.
inline uint16_t CtrlToArrow(uint16_t keyCode) {
    struct Map {
        uint8_t ctrlChar;
        uint16_t arrow;
    };
    static constexpr Map maps[] = {
        {0x13, kbLeft}, {0x04, kbRight}, {0x05, kbUp},   {0x18, kbDown},
        {0x01, kbHome}, {0x06, kbEnd},   {0x07, kbDel},  {0x16, kbIns},
        {0x12, kbPgUp}, {0x03, kbPgDn},  {0x08, kbBack},
    };
    uint8_t ch = uint8_t(keyCode & 0xFF);
    for (const Map& m : maps)
        if (ch == m.ctrlChar)
            return m.arrow;
    return keyCode;
}

}  // namespace tvlists
