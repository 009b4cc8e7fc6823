// Message boxes: a small modal dialog with a text and up to four buttons.
#pragma once

#include <cstdint>
#include <string_view>

#include "tv/objects.h"

// The kind of message (low byte) chooses the title; the button flags choose
// the buttons, shown in the order Yes, No, OK, Cancel.
constexpr uint16_t mfWarning = 0x0000, mfError = 0x0001, mfInformation = 0x0002,
                   mfConfirmation = 0x0003;
// Runs the box on the application instead of the desktop (screen coordinates).
constexpr uint16_t mfInsertInApp = 0x0080;
constexpr uint16_t mfYesButton = 0x0100, mfNoButton = 0x0200, mfOKButton = 0x0400,
                   mfCancelButton = 0x0800;
constexpr uint16_t mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton,
                   mfOKCancel = mfOKButton | mfCancelButton;

// Shows text (wrapped at word boundaries and centred) in a 40x9 box centred on
// the desktop, and returns the command of the button pressed: cmYes, cmNo,
// cmOK or cmCancel; Esc and the close icon give cmCancel.
uint16_t MessageBox(std::string_view text, uint16_t options);
// The same with the text formatted as by printf.
uint16_t MessageBoxF(uint16_t options, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// The same in the given bounds (in the desktop's coordinates, or the
// application's with mfInsertInApp).
uint16_t MessageBoxRect(const TRect& bounds, std::string_view text, uint16_t options);
