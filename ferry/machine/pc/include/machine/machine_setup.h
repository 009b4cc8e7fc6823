// Puts an emulated PC together from the settings: DOS over the host's current
// directory, the console, the XMS driver with its multiplex answers (unless
// no driver is wanted), and the initial text screen.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "machine/far_call.h"
#include "machine/host_terminal.h"
#include "machine/pc.h"
#include "machine/settings.h"

namespace machine {

// Where the driver's entry point lies in conventional memory.
inline constexpr FarPtr kXmsEntry{0x0F00, 0x0010};

class Machine {
public:
    // Fails (naming FERRY_SCREEN) when the initial screen cannot be loaded:
    // the file must hold exactly 4000 bytes.
    static std::variant<std::unique_ptr<Machine>, SettingsError> Build(
        const Settings& settings, HostTerminal& terminal, const std::string& directory = ".");
    ~Machine();

    Pc& ThePc() { return *pc_; }
    // The driver's far-call target; nullptr when no driver is installed.
    FarCallTarget* Driver() { return driver_.get(); }

    // Writes the screen dump when one was asked for; fails naming
    // FERRY_SCREEN_DUMP when it cannot be written.
    std::optional<SettingsError> Finish();

private:
    Machine() = default;

    Settings settings_;
    std::unique_ptr<Pc> pc_;
    std::unique_ptr<FarCallTarget> driver_;
};

}  // namespace machine
