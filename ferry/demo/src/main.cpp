// ferry: the EXT_DOS demonstration on the emulated PC. The machine's settings
// come from the environment (see README); a bad one ends the program with a
// one-line error and exit code 2.
#include <cstdio>
#include <cstdlib>
#include <variant>

#include "demonstration.h"
#include "machine/host_terminal.h"
#include "machine/machine_setup.h"
#include "machine/pc.h"
#include "machine/settings.h"

namespace {
int Refuse(const machine::SettingsError& error) {
    std::fprintf(stderr, "ferry: %s\n", error.message.c_str());
    return 2;
}
}  // namespace

int main() {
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
