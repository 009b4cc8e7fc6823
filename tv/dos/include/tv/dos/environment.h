// The program's surroundings: environment, own path, DOS version.
#pragma once

#include <cstdint>
#include <string>

// The value of an environment variable; empty when it is not set.
std::string GetEnv(const std::string& name);

// The full name of the running program (the host's /proc/self/exe); empty when
// the host does not tell it or it is longer than MaxFileNameLen.
std::string ProgramPath();

// The DOS version as DOS reports it: major in the low byte, minor in the high
// byte. Always 5.0 here.
uint16_t DosVersion();

// The command interpreter for a DOS shell: COMSPEC if set, else SHELL, else
// /bin/sh.
std::string CommandInterpreter();
