// Command numbers of the framework and the set of enabled commands.
//
// Commands 0..99 belong to the framework; applications number theirs from 100
// up. Only commands 0..255 can be disabled; higher numbers are always enabled.
#pragma once

#include <array>
#include <cstdint>

// ---- Standard commands ------------------------------------------------------
constexpr uint16_t cmValid = 0, cmQuit = 1, cmError = 2, cmMenu = 3, cmClose = 4, cmZoom = 5,
                   cmResize = 6, cmNext = 7, cmPrev = 8, cmHelp = 9, cmOK = 10, cmCancel = 11,
                   cmYes = 12, cmNo = 13, cmDefault = 14;

// ---- Broadcasts between views (evBroadcast) ----------------------------------
// cmReceivedFocus / cmReleasedFocus: InfoPtr is the view that gained or lost
// the focus. cmCommandSetChanged: the enabled set changed; menus and the status
// line redraw. cmSelectWindowNum: InfoPtr carries the window number (1..9).
// cmGrabDefault / cmReleaseDefault: a button takes or gives back the default
// role while it has the focus.
constexpr uint16_t cmReceivedFocus = 50, cmReleasedFocus = 51, cmCommandSetChanged = 52,
                   cmScrollBarChanged = 53, cmScrollBarClicked = 54, cmSelectWindowNum = 55,
                   cmListItemSelected = 56, cmGrabDefault = 61, cmReleaseDefault = 62,
                   cmRecordHistory = 63;

// A set of the commands 0..255.
class TCommandSet {
public:
    TCommandSet() = default;

    bool Has(uint16_t cmd) const { return cmd > 255 || (Bits[cmd >> 5] >> (cmd & 31)) & 1u; }
    void EnableCmd(uint16_t cmd) {
        if (cmd <= 255)
            Bits[cmd >> 5] |= 1u << (cmd & 31);
    }
    void DisableCmd(uint16_t cmd) {
        if (cmd <= 255)
            Bits[cmd >> 5] &= ~(1u << (cmd & 31));
    }
    void EnableCmd(const TCommandSet& s) {
        for (size_t i = 0; i < Bits.size(); ++i) Bits[i] |= s.Bits[i];
    }
    void DisableCmd(const TCommandSet& s) {
        for (size_t i = 0; i < Bits.size(); ++i) Bits[i] &= ~s.Bits[i];
    }
    bool IsEmpty() const {
        for (uint32_t w : Bits)
            if (w)
                return false;
        return true;
    }
    TCommandSet& operator+=(uint16_t cmd) {
        EnableCmd(cmd);
        return *this;
    }
    TCommandSet& operator-=(uint16_t cmd) {
        DisableCmd(cmd);
        return *this;
    }
    friend bool operator==(const TCommandSet&, const TCommandSet&) = default;

private:
    std::array<uint32_t, 8> Bits{};
};
