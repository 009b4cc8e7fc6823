// kestrelc COMMAND DESIGN.DLG [options]: the designer's writers and checks
// on the command line (see run.h and the README).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "kestrelc/run.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    TRunOutput output;
    int status = RunKestrelc(args, output);
    errno = 0;
    const bool written =
        std::fwrite(output.Out.data(), 1, output.Out.size(), stdout) == output.Out.size() &&
        std::fflush(stdout) == 0;
    if (!written) {
        output.Err += std::string("kestrelc: standard output: cannot be written: ") +
                      std::strerror(errno) + "\n";
        status = exitFailure;
    }
    std::fwrite(output.Err.data(), 1, output.Err.size(), stderr);
    return status;
}
