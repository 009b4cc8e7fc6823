// The names and formats of a property record's fields, for code that reads
// a design without knowing its kinds: the command-line tool kestrelc dumps
// every field under its name and checks the fields by their roles. A kind
// describes its record, in record order, with a static member
//   static std::span<const TPropField> PropFields();
// and the table of kinds hands the list out (TControlKind::Fields); a kind
// without one is shown as the record's bytes. The list belongs to the kind
// (static storage); nothing here allocates or owns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

enum class TPropFormat : uint8_t {
    ShortName,  // TShortName: a length byte and up to 24 characters
    LongText,   // TLongText: a length byte and up to 255 characters
    Number,     // TPropNumber: 32-bit signed
    CheckSet,   // TCheckSet: 16-bit word, bit n is box n
    Choice,     // 16-bit word: the number of one item, counted from 0
};

// The size of one field of the format in the record.
size_t PropFormatSize(TPropFormat format);

struct TPropField {
    // The record's field name: "FieldName", "HelpContext", "HelpContextValue"
    // and "ClassName" mean the same in every record that has them.
    std::string_view Name;
    // offsetof the field in the record.
    size_t Offset;
    TPropFormat Format;
    // An array of Count fields of this format, one after another (the items
    // of a cluster). Narrow, so that the table packs without holes.
    int16_t Count = 1;
    // A text (each text of an array) whose "~x~" is the control's shortcut
    // letter.
    bool Shortcut = false;
    // For a CheckSet or Choice that picks among the items of another field
    // of the record (a cluster's default): that field's name. The control has
    // as many items as that array's leading non-empty texts.
    std::string_view ItemsOf = {};
};

// The recurring field names.
inline constexpr std::string_view pfFieldName = "FieldName";
inline constexpr std::string_view pfClassName = "ClassName";
inline constexpr std::string_view pfHelpContext = "HelpContext";

// Empty when the fields cover a record of recordSize bytes whole, in order,
// without gaps or overlap, each ItemsOf names a text field of the list, and
// no name repeats; otherwise what is wrong. An empty list (a kind without
// one) is no fault. The table test checks every kind's list with it.
std::string FieldListFault(std::span<const TPropField> fields, size_t recordSize);

// The field named name, or nil.
const TPropField* FindPropField(std::span<const TPropField> fields, std::string_view name);

// A kind's field list looked up by name, for the rows of its property dialog
// that fill the fields: fields["Text"]. A name not in the list is a fault of
// the kind's tables, thrown as std::logic_error when the table is built.
struct TNamedFields {
    std::span<const TPropField> Fields;
    const TPropField& operator[](std::string_view name) const;
};

// Reading a field of a record's bytes. The record must hold the field (as
// FieldListFault makes sure); index counts the texts of an array from 0.
// A text's length byte beyond the capacity (a damaged file) is read as the
// capacity.
std::string_view PropText(std::span<const std::byte> record, const TPropField& f, int index = 0);
// A Number field as its signed value; a CheckSet or Choice as its 16-bit word.
int32_t PropValue(std::span<const std::byte> record, const TPropField& f);
// The number of leading non-empty texts of a text array.
int LeadingTexts(std::span<const std::byte> record, const TPropField& f);
