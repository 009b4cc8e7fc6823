// ferry: the EXT_DOS demonstration on the emulated PC. The machine's settings
// come from the environment (see README); a bad one ends the program with a
// one-line error and exit code 2.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>

#include "EXT_DOS/library_state.h"
#include "demonstration.h"
#include "machine/codepage866.h"
#include "machine/host_process.h"
#include "machine/host_terminal.h"
#include "machine/machine_setup.h"
#include "machine/pc.h"
#include "machine/settings.h"

namespace {

int Refuse(const machine::SettingsError& error) {
    std::fprintf(stderr, "ferry: %s\n", error.message.c_str());
    return 2;
}

// The swap file's host name in the current directory (where DOS keeps it),
// made before any signal can need it.
const char* swap_file_path = nullptr;

// A terminating signal ends the program before EMS_Close: the swap file goes
// all the same.
void RemoveSwapFile() {
    if (ext_dos::swap_file_held && swap_file_path)
        unlink(swap_file_path);
}

}  // namespace

int main() {
    if (!machine::OpenClosedStandardDescriptors()) {
        std::fprintf(stderr, "ferry: cannot open /dev/null for a closed standard descriptor\n");
        return 2;
    }
    machine::IgnoreWriteSignals();
    static const std::string swap_name = machine::cp866::ToUtf8(std::string_view(
        reinterpret_cast<const char*>(ext_dos::kSwapFileName), sizeof ext_dos::kSwapFileName - 1));
    swap_file_path = swap_name.c_str();
    machine::EndCleanlyOnSignals(RemoveSwapFile);

    auto parsed = machine::ParseSettings([](const char* name) { return std::getenv(name); });
    if (auto* error = std::get_if<machine::SettingsError>(&parsed))
        return Refuse(*error);
    const auto& settings = std::get<machine::Settings>(parsed);

    machine::PosixTerminal terminal;
    auto built = machine::Machine::Build(settings, terminal);
    if (auto* error = std::get_if<machine::SettingsError>(&built))
        return Refuse(*error);
    auto& computer = *std::get<std::unique_ptr<machine::Machine>>(built);

    machine::InstallPc(&computer.ThePc());
    int code = ferry::RunDemonstration();
    if (auto error = computer.Finish())
        return Refuse(*error);
    return code;
}
