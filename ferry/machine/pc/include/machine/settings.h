// The settings of the emulated machine, read from the environment. Each has a
// default; an unset or empty variable takes it. A bad value is an error that
// names the setting.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>

#include "machine/console.h"

namespace machine {

struct Settings {
    bool xms_installed = true;       // FERRY_XMS: 1 installed, 0 no driver
    uint32_t xms_kb = 16384;         // FERRY_XMS_KB: free extended memory, 0..65535
    uint32_t xms_handles = 32;       // FERRY_XMS_HANDLES: driver handles, 0..255
    bool a20_on = false;             // FERRY_A20: 1 means A20 is on at start
    bool dos_version_fails = false;  // FERRY_DOS_FAIL: 1 makes 3306h answer carry set
    OutputCodepage codepage = OutputCodepage::kUtf8;  // FERRY_CODEPAGE: 866 or UTF-8
    std::string screen_file;       // FERRY_SCREEN: 4000 bytes of the initial screen
    std::string screen_dump_file;  // FERRY_SCREEN_DUMP: 4000 bytes written at exit
};

struct SettingsError {
    std::string message;  // one line naming the setting, without a line break
};

// `lookup` returns the variable's value or nullptr (getenv fits).
using EnvironmentLookup = std::function<const char*(const char* name)>;
std::variant<Settings, SettingsError> ParseSettings(const EnvironmentLookup& lookup);

}  // namespace machine
