// The field formats of the property records. A record is at once the data
// record of its property dialog and the bytes stored in design files after
// the framework part of a control, so its layout is fixed byte for byte:
// little-endian, no alignment gaps.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#pragma pack(push, 1)

// A length byte followed by up to N characters; the bytes after the text
// carry no meaning. This is also the data record of an input line whose
// maximum length is N.
template <int N>
struct TLengthString {
    uint8_t Len;
    char Chars[N];

    static constexpr int Capacity = N;
    // The text, cut to the capacity; the rest of the bytes become zeros.
    void Set(std::string_view text) {
        size_t n = text.size() < size_t(N) ? text.size() : size_t(N);
        Len = uint8_t(n);
        if (n != 0)  // an empty view may have no data at all
            std::memcpy(Chars, text.data(), n);
        std::memset(Chars + n, 0, size_t(N) - n);
    }
    // The text; a length byte beyond the capacity (a damaged file) is read
    // as the capacity.
    std::string_view Get() const { return std::string_view(Chars, Len < N ? Len : size_t(N)); }
    std::string Str() const { return std::string(Get()); }
    // Whether the length byte is one the program writes (a design file's
    // reader checks it).
    bool LengthSound() const { return Len <= N; }
};

#pragma pack(pop)

// Field name, class name, help-context name, command name, item texts, button
// and label texts: 25 bytes.
using TShortName = TLengthString<24>;
// The text of a static text: 256 bytes.
using TLongText = TLengthString<255>;
// A number typed into a TNumInputLine: 32-bit signed. Where it goes into a
// 16-bit view field only its low 16 bits are used.
using TPropNumber = int32_t;
// A set of check boxes: bit n is box n.
using TCheckSet = uint16_t;

static_assert(sizeof(TShortName) == 25);
static_assert(sizeof(TLongText) == 256);

// Whether a number read from a design file lies in the range its dialog
// field accepts.
inline bool InRange(TPropNumber n, TPropNumber min, TPropNumber max) {
    return n >= min && n <= max;
}

// The low 16 bits of a number, for a 16-bit view field.
inline int16_t Low16(TPropNumber n) {
    return int16_t(uint16_t(uint32_t(n) & 0xFFFFu));
}
