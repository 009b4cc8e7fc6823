// TNumInputLine: the numeric field of the property dialogs. It holds a 32-bit
// signed number within [Min, Max]; its data record is that number (4 bytes),
// not the text. Only characters that can form a number can be typed, and the
// user cannot leave the field with Tab or Shift-Tab, nor close the dialog with
// OK, while the value is out of range.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tv/input_line.h"

class TNumInputLine : public TInputLine {
public:
    // MaxLen becomes the length of the longer decimal form of aMin and aMax.
    TNumInputLine(const TRect& bounds, int32_t aMin, int32_t aMax);

    size_t DataSize() override;
    // rec: an int32_t; receives the text read back as a number (no clamping).
    void GetData(void* rec) override;
    void HandleEvent(TEvent& event) override;
    // rec: an int32_t; the value is clamped into [Min, Max] and shown as text.
    void SetData(const void* rec) override;
    // cmValid: the inherited answer only; any other command also RangeCheck.
    bool Valid(uint16_t command) override;

    // The text read back as a number; outside [Min, Max] shows the range
    // message and returns false.
    bool RangeCheck();

    int32_t Min;
    int32_t Max;
};

// Decimal form of a number: no leading zeros or blanks, "-" when negative.
std::string NumberText(int32_t value);
// Reads a signed decimal number after leading blanks; text that is empty,
// holds anything but an optional sign and digits, or does not fit into 32
// signed bits reads as 0.
int32_t TextNumber(std::string_view text);
// "Value not within range <min> to <max>".
std::string RangeMessage(int32_t min, int32_t max);
