/*
 * Turns a text input line into a field for a 32-bit integer held between Min and Max. SetData
 * clamps the caller's number and passes it to the base class as text; GetData parses the text
 * back, so outside the field the value is a raw int32_t. Keys are filtered as they arrive, while
 * the range is checked on leaving with Tab or Shift-Tab and on Valid. Both GetData and RangeCheck
 * read through TextNumber, which turns unparsable text into 0.
 */
#include "kestrel/num_input_line.h"

#include <algorithm>
#include <cstring>

#include "kestrel/messages.h"

std::string NumberText(int32_t value) {
    return std::to_string(value);
}

// Accepts leading blanks, one optional sign, then digits to the end; " -12" gives -12, while "12 "
// and "-" give 0.
int32_t TextNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size())
        return 0;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
        // Beyond 2^31 neither sign fits; stop before the accumulator can grow.
        if (value > int64_t(INT32_MAX) + 1)
            return 0;
    }
    if (negative)
        value = -value;
    // The loop lets 2147483648 through because its negative fits; without a minus sign it is
    // refused here.
    if (value < INT32_MIN || value > INT32_MAX)
        return 0;
    return int32_t(value);
}

std::string RangeMessage(int32_t min, int32_t max) {
    return "Value not within range " + NumberText(min) + " to " + NumberText(max);
}

namespace {

// Sizes the field for its longer limit: -5 and 100 give 3 characters.
int LongerDecimalForm(int32_t a, int32_t b) {
    return int(std::max(NumberText(a).size(), NumberText(b).size()));
}

}  // namespace

TNumInputLine::TNumInputLine(const TRect& bounds, int32_t aMin, int32_t aMax)
    : TInputLine(bounds, LongerDecimalForm(aMin, aMax)), Min(aMin), Max(aMax) {}

size_t TNumInputLine::DataSize() {
    return sizeof(int32_t);
}

void TNumInputLine::GetData(void* rec) {
    int32_t value = TextNumber(Data);
    std::memcpy(rec, &value, sizeof value);
}

void TNumInputLine::SetData(const void* rec) {
    int32_t value;
    std::memcpy(&value, rec, sizeof value);
    if (value > Max)
        value = Max;
    else if (value < Min)
        value = Min;
    // The input line's record: a length byte, then the digits.
    const std::string text = NumberText(value);
    std::string record(1, char(uint8_t(text.size())));
    record += text;
    TInputLine::SetData(record.data());
}

bool TNumInputLine::RangeCheck() {
    int32_t value = TextNumber(Data);
    if (value < Min || value > Max) {
        ErrorBox(RangeMessage(Min, Max));
        return false;
    }
    return true;
}

void TNumInputLine::HandleEvent(TEvent& event) {
    if (event.What == evKeyDown) {
        if (event.KeyCode == kbTab || event.KeyCode == kbShiftTab) {
            if (!RangeCheck()) {
                // Clearing the event keeps the base class from seeing the Tab.
                ClearEvent(event);
                return;
            }
        }
        uint8_t c = event.CharCode;
        if (c != 0) {
            // Codes 1 to 27 are control keys for the base class; keys with character code 0 skip
            // this filter.
            bool accepted = (c >= '0' && c <= '9') || (c >= 1 && c <= 27) || (c == '-' && Min < 0);
            if (!accepted) {
                ClearEvent(event);
                return;
            }
        }
    }
    TInputLine::HandleEvent(event);
}

bool TNumInputLine::Valid(uint16_t command) {
    if (command == cmValid)
        return TInputLine::Valid(command);
    // The base class answers first, so its refusal shows no range message.
    return TInputLine::Valid(command) && RangeCheck();
}
