// What may stand where the generated source puts a member or class name.
#include <algorithm>
#include <string_view>

#include "kestrelc/design_check.h"

namespace {

// The keywords and alternative tokens of C++20, sorted.
constexpr std::string_view keywords[] = {
    "alignas",       "alignof",     "and",
    "and_eq",        "asm",         "auto",
    "bitand",        "bitor",       "bool",
    "break",         "case",        "catch",
    "char",          "char16_t",    "char32_t",
    "char8_t",       "class",       "co_await",
    "co_return",     "co_yield",    "compl",
    "concept",       "const",       "const_cast",
    "consteval",     "constexpr",   "constinit",
    "continue",      "decltype",    "default",
    "delete",        "do",          "double",
    "dynamic_cast",  "else",        "enum",
    "explicit",      "export",      "extern",
    "false",         "float",       "for",
    "friend",        "goto",        "if",
    "inline",        "int",         "long",
    "mutable",       "namespace",   "new",
    "noexcept",      "not",         "not_eq",
    "nullptr",       "operator",    "or",
    "or_eq",         "private",     "protected",
    "public",        "register",    "reinterpret_cast",
    "requires",      "return",      "short",
    "signed",        "sizeof",      "static",
    "static_assert", "static_cast", "struct",
    "switch",        "template",    "this",
    "thread_local",  "throw",       "true",
    "try",           "typedef",     "typeid",
    "typename",      "union",       "unsigned",
    "using",         "virtual",     "void",
    "volatile",      "wchar_t",     "while",
    "xor",           "xor_eq",
};

// Plain ASCII ranges keep the answer independent of the locale and turn down bytes above 0x7F; the
// underscore counts as a letter.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool IsCppIdentifier(std::string_view s) {
    if (s.empty() || !IsLetter(s[0]))
        return false;
    if (!std::all_of(s.begin(), s.end(), [](char c) { return IsLetter(c) || IsDigit(c); }))
        return false;
    // The binary search needs the table in byte order; a keyword inserted out of place could be
    // missed and accepted as a name. Case matters: "class" is refused, "Class" passes.
    return !std::binary_search(std::begin(keywords), std::end(keywords), s);
}

// A leading "::" is dropped, so a name from the global namespace passes.
bool IsCppClassName(std::string_view s) {
    if (s.starts_with("::"))
        s.remove_prefix(2);
    // Each pass checks the part before the next "::" and removes both: "tv::TFoo" is checked as
    // "tv", then as "TFoo". With no separator left, substr takes the whole rest, which is the last
    // part. "tv::" leaves an empty part and is refused by IsCppIdentifier.
    for (;;) {
        const size_t sep = s.find("::");
        if (!IsCppIdentifier(s.substr(0, sep)))
            return false;
        if (sep == std::string_view::npos)
            return true;
        s.remove_prefix(sep + 2);
    }
}
