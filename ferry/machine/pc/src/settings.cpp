/*
 * Turns environment variables into a Settings value, or into an error for the first bad one. The
 * lookup is passed in, so parsing does not depend on the real environment. An unset variable and
 * an empty one count the same: flags and numbers then keep their defaults, and the code page
 * becomes UTF-8.
 */
#include "machine/settings.h"

#include <optional>
#include <string_view>

namespace machine {
namespace {

// Control bytes become '?' and the value is cut after 40 bytes, so a strange value cannot upset
// the terminal or flood the message.
std::string Describe(const char* name, std::string_view value, const char* expected) {
    std::string shown;
    for (char c : value.substr(0, 40)) shown += (uint8_t(c) < 0x20 || c == 0x7F) ? '?' : c;
    if (value.size() > 40)
        shown += "...";
    return std::string(name) + ": bad value \"" + shown + "\" (expected " + expected + ")";
}

bool ParseNumber(std::string_view s, uint32_t max, uint32_t& out) {
    // Ten digits at most give 9999999999, which fits 64 bits, so the sum below cannot overflow.
    // Leading zeros count towards the ten.
    if (s.empty() || s.size() > 10)
        return false;
    uint64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + uint64_t(c - '0');
    }
    // Compared before narrowing: 4294967296 would otherwise turn into 0 and pass.
    if (v > max)
        return false;
    out = uint32_t(v);
    return true;
}

}  // namespace

std::variant<Settings, SettingsError> ParseSettings(const EnvironmentLookup& lookup) {
    Settings s;
    auto get = [&](const char* name) -> std::string_view {
        const char* v = lookup(name);
        return v ? std::string_view(v) : std::string_view{};
    };
    auto flag = [&](const char* name, bool& out) -> std::optional<SettingsError> {
        std::string_view v = get(name);
        if (v.empty())
            return std::nullopt;
        if (v == "0" || v == "1") {
            out = v == "1";
            return std::nullopt;
        }
        return SettingsError{Describe(name, v, "0 or 1")};
    };
    auto number = [&](const char* name, uint32_t max, const char* expected,
                      uint32_t& out) -> std::optional<SettingsError> {
        std::string_view v = get(name);
        // ParseNumber writes its result only on success, so a refused value leaves the default in
        // place.
        if (v.empty() || ParseNumber(v, max, out))
            return std::nullopt;
        return SettingsError{Describe(name, v, expected)};
    };

    if (auto e = flag("FERRY_XMS", s.xms_installed))
        return *e;
    if (auto e = number("FERRY_XMS_KB", 65535, "0 to 65535", s.xms_kb))
        return *e;
    if (auto e = number("FERRY_XMS_HANDLES", 255, "0 to 255", s.xms_handles))
        return *e;
    if (auto e = flag("FERRY_A20", s.a20_on))
        return *e;
    if (auto e = flag("FERRY_DOS_FAIL", s.dos_version_fails))
        return *e;
    std::string_view cp = get("FERRY_CODEPAGE");
    if (cp == "866") {
        s.codepage = OutputCodepage::kCp866;
    } else if (cp.empty() || cp == "UTF-8" || cp == "utf-8" || cp == "UTF8" || cp == "utf8") {
        s.codepage = OutputCodepage::kUtf8;
    } else {
        return SettingsError{Describe("FERRY_CODEPAGE", cp, "866 or UTF-8")};
    }
    // The paths are taken as they are; a bad one shows up only when the file is opened.
    s.screen_file = std::string(get("FERRY_SCREEN"));
    s.screen_dump_file = std::string(get("FERRY_SCREEN_DUMP"));
    return s;
}

}  // namespace machine
