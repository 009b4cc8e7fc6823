// The framework's event record.
#pragma once

#include <cstdint>

#include "tv/keys.h"
#include "tv/objects.h"

constexpr uint16_t evNothing = 0x0000, evMouseDown = 0x0001, evMouseUp = 0x0002,
                   evMouseMove = 0x0004, evMouseAuto = 0x0008, evKeyDown = 0x0010,
                   evCommand = 0x0100, evBroadcast = 0x0200;
// Events the PC had no form for, kept apart from evMouse and evKeyboard so
// that no view takes them for a press or a key it knows:
// - evMouseWheel: a notch of the wheel at Where (mouse fields; Wheel is -1
//   for a notch up, +1 for a notch down). Goes to the view under the mouse.
// - evPaste: one character of pasted text (key fields; KeyCode as the key
//   that types it, kbEnter for a line break, kbTab for a tab). Goes to the
//   focused view only, never through pre- or post-processing.
constexpr uint16_t evMouseWheel = 0x0020, evPaste = 0x0040;
constexpr uint16_t evMouse = 0x000F, evKeyboard = 0x0010, evMessage = 0xFF00;

constexpr uint8_t mbLeftButton = 0x01, mbRightButton = 0x02, mbMiddleButton = 0x04;

// What says which of the three views of the record is valid: the mouse fields
// for evMouse, the key fields for evKeyDown, the message fields for evMessage.
struct TEvent {
    uint16_t What = evNothing;
    union {
        struct {
            uint8_t Buttons;
            bool Double;
            TPoint Where;
            int8_t Wheel;  // evMouseWheel: -1 up, +1 down
        };
        struct {
            union {
                uint16_t KeyCode;
                struct {
                    uint8_t CharCode;
                    uint8_t ScanCode;
                };
            };
            uint8_t ShiftState;  // kbXXXShift flags at the time of the key
        };
        struct {
            uint16_t Command;
            union {
                void* InfoPtr;
                int32_t InfoLong;
                uint16_t InfoWord;
                int16_t InfoInt;
                uint8_t InfoByte;
                char InfoChar;
            };
        };
    };

    TEvent() : Command(0), InfoPtr(nullptr) {}
};

// A message that carries a number (a window number) carries it in InfoPtr;
// these two are the only way in and out, so that the conversion lives in one
// place.
inline void* InfoFromNumber(intptr_t number) {
    // The pointer only carries the number and is never dereferenced, so the
    // lost provenance the check warns about costs nothing here.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return reinterpret_cast<void*>(number);
}
inline intptr_t NumberFromInfo(const TEvent& event) {
    return reinterpret_cast<intptr_t>(event.InfoPtr);
}
// A message that carries an object: the InfoPtr as a T (the sender's and
// receiver's contract on the command says what T is; nothing is owned).
template <class T>
T* InfoAs(const TEvent& event) {
    return static_cast<T*>(event.InfoPtr);
}
