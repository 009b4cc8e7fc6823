// The framework's event record.
#pragma once

#include <cstdint>

#include "tv/keys.h"
#include "tv/objects.h"

constexpr uint16_t evNothing = 0x0000, evMouseDown = 0x0001, evMouseUp = 0x0002,
                   evMouseMove = 0x0004, evMouseAuto = 0x0008, evKeyDown = 0x0010,
                   evCommand = 0x0100, evBroadcast = 0x0200;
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
