/*
 * Converts a key from UTF-8 to code page 437 and checks its length; on failure the caller's key
 * stays as it was.
 */
#include "kestrelc/key_text.h"

#include "cp437.h"

namespace {
constexpr size_t maxKeyLength = 24;  // the key dialog's input line
}

std::string KeyFromText(const std::string& utf8, std::string& key) {
    std::string cp437, error;
    if (!Utf8ToCp437(utf8, cp437, error))
        return "\"" + utf8 + "\" cannot be stored: " + error;
    // Counted after conversion, so "é" is one character, not two bytes.
    if (cp437.empty() || cp437.size() > maxKeyLength)
        return "\"" + utf8 + "\" has " + std::to_string(cp437.size()) +
               " characters; a key has 1 to 24";
    key = std::move(cp437);
    return {};
}
