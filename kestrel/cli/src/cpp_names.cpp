// What may stand where the generated source puts a name of the user's.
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

// Every name the source writer itself writes, besides keywords, sorted.
constexpr std::string_view generatedCodeNames[] = {
    "False",      "TButton",    "TCheckBoxes", "TCluster",    "TDialog",       "THistory",
    "TInputLine", "TLabel",     "TListBox",    "TListBoxRec", "TRadioButtons", "TRect",
    "TSItem",     "TScrollBar", "TStaticText", "TView",       "True",          "bfBroadcast",
    "bfDefault",  "bfLeftJust", "bfNormal",    "control",     "dataRec",       "dlg",
    "helpCtx",    "histry",     "insert",      "makeDialog",  "selectNext",    "setData",
    "ushort",     "value",
};

// Found by the build in the framework's headers and the compiler's (the
// configure step writes them).
constexpr std::string_view frameworkClasses[] = {
#include "framework_classes.inc"
};
constexpr std::string_view libraryMacros[] = {
#include "library_macros.inc"
};

// The lookups below use binary search, which can miss names in an unsorted table, so a misplaced
// entry stops the build instead. The order is by character code: capitals precede small letters,
// which puts "TView" before "True".
static_assert(std::is_sorted(std::begin(keywords), std::end(keywords)));
static_assert(std::is_sorted(std::begin(generatedCodeNames), std::end(generatedCodeNames)));
// The configure step writes both tables sorted.
static_assert(std::is_sorted(std::begin(frameworkClasses), std::end(frameworkClasses)));
static_assert(std::is_sorted(std::begin(libraryMacros), std::end(libraryMacros)));

// Compares plain ASCII ranges, so the locale has no say and accented letters of code page 437 are
// refused. The underscore counts as a letter.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool IsCppIdentifier(std::string_view s) {
    // The empty test guards s[0]. "2nd" fails here, "a-b" at the next test and "class" at the
    // keyword search; "Class" passes, since case matters.
    if (s.empty() || !IsLetter(s[0]))
        return false;
    if (!std::all_of(s.begin(), s.end(), [](char c) { return IsLetter(c) || IsDigit(c); }))
        return false;
    return !std::binary_search(std::begin(keywords), std::end(keywords), s);
}

bool IsCppClassName(std::string_view s) {
    // One leading "::" is allowed, naming a class from the global namespace. "::" alone leaves an
    // empty name, which is refused.
    if (s.starts_with("::"))
        s.remove_prefix(2);
    for (;;) {
        const size_t sep = s.find("::");
        // For "ui::TBox" sep is 2, so "ui" is tested first and "TBox" on the next pass, where sep
        // is npos and substr takes the whole rest. A trailing "::" leaves an empty last part,
        // which fails.
        if (!IsCppIdentifier(s.substr(0, sep)))
            return false;
        if (sep == std::string_view::npos)
            return true;
        // The part just accepted is not empty, so each pass shortens s and the loop ends.
        s.remove_prefix(sep + 2);
    }
}

bool IsReservedIdentifier(std::string_view s) {
    // "_Max" and "a__b" are reserved, "_max" is not. The size test comes first so that s[1]
    // exists.
    return (s.size() >= 2 && s[0] == '_' && s[1] >= 'A' && s[1] <= 'Z') ||
           s.find("__") != std::string_view::npos;
}

bool IsLibraryMacro(std::string_view s) {
    return std::binary_search(std::begin(libraryMacros), std::end(libraryMacros), s);
}

bool IsFrameworkClass(std::string_view s) {
    return std::binary_search(std::begin(frameworkClasses), std::end(frameworkClasses), s);
}

bool IsGeneratedCodeName(std::string_view s) {
    return std::binary_search(std::begin(generatedCodeNames), std::end(generatedCodeNames), s);
}

// The first test that fails gives the reason, so a name in several tables gets the earliest
// wording: "TButton" is reported as used by the generated code even if it is a framework class
// too, unless it is also a library macro. A keyword such as "class" counts as no identifier. The
// views returned point at string literals and stay valid after the call.
std::string_view IdentifierTrouble(std::string_view s) {
    if (!IsCppIdentifier(s))
        return "is not a C++ identifier";
    if (IsReservedIdentifier(s))
        return "is reserved to the implementation";
    if (IsLibraryMacro(s))
        return "is a macro of the C and C++ library headers";
    if (IsGeneratedCodeName(s))
        return "is a name the generated code uses";
    if (IsFrameworkClass(s))
        return "is a class of the framework";
    // An empty reason means the name can be used.
    return {};
}
