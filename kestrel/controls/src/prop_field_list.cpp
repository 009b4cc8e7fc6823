/*
 * Describes a properties record as a list of named fields, checks such a list and reads texts and
 * numbers from the record's raw bytes. Offsets and sizes come from each field's format and count,
 * so PropFormatSize must agree with the types in the record. FieldListFault wants the fields in
 * record order without gaps; the readers still test the bounds themselves and give an empty text
 * or 0 for a field that does not fit.
 */
#include "kestrel/prop_field_list.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "kestrel/prop_fields.h"

namespace {

bool IsText(TPropFormat f) {
    return f == TPropFormat::ShortName || f == TPropFormat::LongText;
}

size_t FieldSize(const TPropField& f) {
    return PropFormatSize(f.Format) * size_t(f.Count);
}

}  // namespace

size_t PropFormatSize(TPropFormat format) {
    switch (format) {
        case TPropFormat::ShortName:
            return sizeof(TShortName);
        case TPropFormat::LongText:
            return sizeof(TLongText);
        case TPropFormat::Number:
            return sizeof(TPropNumber);
        case TPropFormat::CheckSet:
        case TPropFormat::Choice:
            return sizeof(TCheckSet);
    }
    return 0;
}

const TPropField* FindPropField(std::span<const TPropField> fields, std::string_view name) {
    for (const TPropField& f : fields)
        if (f.Name == name)
            return &f;
    return nullptr;
}

// For names the program relies on: a missing one throws, where FindPropField gives null.
const TPropField& TNamedFields::operator[](std::string_view name) const {
    if (const TPropField* f = FindPropField(Fields, name))
        return *f;
    throw std::logic_error("no field " + std::string(name) + " in the field list");
}

std::string FieldListFault(std::span<const TPropField> fields, size_t recordSize) {
    size_t end = 0;
    for (const TPropField& f : fields) {
        const std::string name(f.Name);
        if (f.Name.empty())
            return "a field without a name";
        if (f.Count < 1)
            return name + ": a count below 1";
        // end is where the field before stopped. With end at 4, an offset of 2 overlaps and one of
        // 6 leaves a gap.
        if (f.Offset < end)
            return name + ": overlaps the field before it";
        if (f.Offset > end)
            return name + ": a gap in front of it";
        end = f.Offset + FieldSize(f);
        if (end > recordSize)
            return name + ": ends beyond the record";
        // The search stops at the first field of that name, so a repeated name yields another
        // field's address.
        if (FindPropField(fields, f.Name) != &f)
            return name + ": named twice";
        if (f.Shortcut && !IsText(f.Format))
            return name + ": a shortcut letter in a field that is no text";
        if (!f.ItemsOf.empty()) {
            const TPropField* items = FindPropField(fields, f.ItemsOf);
            if (f.Format != TPropFormat::CheckSet && f.Format != TPropFormat::Choice)
                return name + ": picks items but is neither a check set nor a choice";
            if (items == nullptr || !IsText(items->Format))
                return name + ": its items are no text field of the record";
        }
    }
    // An empty list passes for a record of any size.
    if (!fields.empty() && end != recordSize)
        return "the fields end before the record";
    return {};
}

// The result points into the record and is valid only as long as those bytes are.
std::string_view PropText(std::span<const std::byte> record, const TPropField& f, int index) {
    const size_t size = PropFormatSize(f.Format);
    const size_t at = f.Offset + size * size_t(index);
    if (!IsText(f.Format) || index < 0 || index >= f.Count || at + size > record.size())
        return {};
    const auto* p = reinterpret_cast<const char*>(record.data() + at);
    const size_t capacity = size - 1;
    // The first byte holds the length. It is cut to the capacity, so a length byte of 200 in a
    // text of 31 bytes gives 30 characters.
    const size_t len = std::min<size_t>(uint8_t(p[0]), capacity);
    return std::string_view(p + 1, len);
}

int32_t PropValue(std::span<const std::byte> record, const TPropField& f) {
    const size_t size = PropFormatSize(f.Format);
    if (IsText(f.Format) || f.Offset + size > record.size())
        return 0;
    if (f.Format == TPropFormat::Number) {
        TPropNumber n;
        // Raw bytes promise no alignment for the number, so it is copied out.
        std::memcpy(&n, record.data() + f.Offset, sizeof n);
        return n;
    }
    TCheckSet w;
    std::memcpy(&w, record.data() + f.Offset, sizeof w);
    return w;
}

// Stops at the first empty text: "A", "B", "", "C" gives 2. A field that is no text gives 0.
int LeadingTexts(std::span<const std::byte> record, const TPropField& f) {
    int n = 0;
    while (n < f.Count && !PropText(record, f, n).empty()) ++n;
    return n;
}
