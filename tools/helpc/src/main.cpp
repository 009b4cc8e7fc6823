// helpc SOURCE OUTPUT: compiles a help source text into a help file.
// Exit status 0 on success, 1 when the source has errors (each reported as
// "file:line: error: message"; no output is written), 2 on a usage error.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "help_source.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: helpc SOURCE OUTPUT\n";
        return 2;
    }
    const std::string sourceName = argv[1], outputName = argv[2];
    std::ifstream in(sourceName, std::ios::binary);
    if (!in) {
        std::cerr << "helpc: cannot read " << sourceName << ": " << std::strerror(errno) << "\n";
        return 1;
    }
    std::stringstream source;
    source << in.rdbuf();

    std::string bytes;
    std::vector<HelpDiagnostic> errors;
    if (!CompileHelpSource(source.str(), bytes, errors)) {
        for (const HelpDiagnostic& d : errors) {
            std::cerr << FormatDiagnostic(sourceName, d) << "\n";
        }
        return 1;
    }
    // Written beside the target and renamed, so a failed run never leaves a
    // half-written help file under the real name.
    const std::string temp = outputName + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        out.close();
        if (!out) {
            std::cerr << "helpc: cannot write " << temp << "\n";
            std::remove(temp.c_str());
            return 1;
        }
    }
    if (std::rename(temp.c_str(), outputName.c_str()) != 0) {
        std::cerr << "helpc: cannot write " << outputName << ": " << std::strerror(errno) << "\n";
        std::remove(temp.c_str());
        return 1;
    }
    return 0;
}
