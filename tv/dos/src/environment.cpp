/*
 * Answers questions about the process's surroundings, with names from the host converted to the
 * program's form; an empty string means unknown or unset.
 */
#include "tv/dos/environment.h"

#include <unistd.h>

#include <cstdlib>

#include "tv/dos/errors.h"
#include "tv/dos/host_name.h"

std::string GetEnv(const std::string& name) {
    const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
    return value ? ProgramName(value) : std::string();
}

std::string ProgramPath() {
    char buf[MaxFileNameLen + 2];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf);
    // readlink cuts a long result silently; the buffer's spare bytes make such a result show up as
    // longer than the limit.
    if (n <= 0 || std::size_t(n) > MaxFileNameLen) {
        return {};  // unknown, or too long to be used without cutting it
    }
    std::string name = ProgramName(std::string_view(buf, std::size_t(n)));
    // Checked again because marking host bytes can lengthen the name.
    return FileNameTooLong(name) ? std::string() : name;
}

uint16_t DosVersion() {
    return 0x0005;
}

std::string CommandInterpreter() {
    for (const char* var : {"COMSPEC", "SHELL"}) {
        std::string value = GetEnv(var);
        if (!value.empty()) {
            return value;
        }
    }
    return "/bin/sh";
}
