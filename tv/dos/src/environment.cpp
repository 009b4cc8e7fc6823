/*
 * Answers questions about the process's surroundings from environment variables and the /proc
 * link, with fixed fallbacks.
 */
#include "tv/dos/environment.h"

#include <unistd.h>

#include <cstdlib>

#include "tv/dos/errors.h"

std::string GetEnv(const std::string& name) {
    const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
    return value ? std::string(value) : std::string();
}

std::string ProgramPath() {
    // readlink cuts silently, so the buffer exceeds the limit: 256 or 257 bytes read means too
    // long.
    char buf[MaxFileNameLen + 2];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf);
    if (n <= 0 || std::size_t(n) > MaxFileNameLen) {
        return {};  // unknown, or too long to be used without cutting it
    }
    return std::string(buf, std::size_t(n));
}

uint16_t DosVersion() {
    return 0x0005;
}

std::string CommandInterpreter() {
    for (const char* var : {"COMSPEC", "SHELL"}) {
        std::string value = GetEnv(var);
        // An empty COMSPEC counts as unset and falls through to SHELL.
        if (!value.empty()) {
            return value;
        }
    }
    return "/bin/sh";
}
