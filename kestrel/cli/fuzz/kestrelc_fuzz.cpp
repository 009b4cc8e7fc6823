// Feeds damaged designs to kestrelc's dump, show and check, through the very
// code the program runs (RunKestrelc). None may crash or hang; the three
// must agree on whether the design can be read (all refuse it with status 2
// and one line, or all take it); a taken design gives the same text each
// time.
// The first input byte chooses how the rest is used: bit 0 set, as patches
// (two position bytes, one value byte) on a design of three static texts, so
// that short inputs reach the fields behind the signature; clear, as the
// design file itself.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "hex_file.h"
#include "kestrelc/run.h"

namespace {

const std::vector<uint8_t>& GoodFile() {
    static const std::vector<uint8_t> bytes =
        ReadHexFile(std::string(KESTRELC_TEST_DATA) + "/clean.dlg.hex");
    return bytes;
}

const std::string& DesignPath() {
    static const std::string path = [] {
        char name[] = "/tmp/kestrelc_fuzz_XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0)
            std::abort();
        close(fd);
        return std::string(name);
    }();
    return path;
}

int Run(std::string_view command, std::string& out, std::string& err) {
    const std::string_view args[] = {command, DesignPath()};
    TRunOutput output;
    const int status = RunKestrelc(args, output);
    out = std::move(output.Out);
    err = std::move(output.Err);
    return status;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || GoodFile().empty())
        return 0;
    std::vector<uint8_t> input;
    if (data[0] & 1) {
        input = GoodFile();
        for (size_t i = 1; i + 2 < size; i += 3)
            input[(data[i] | size_t(data[i + 1]) << 8) % input.size()] = data[i + 2];
    } else {
        input.assign(data + 1, data + size);
    }
    std::FILE* f = std::fopen(DesignPath().c_str(), "wb");
    if (f == nullptr)
        std::abort();
    std::fwrite(input.data(), 1, input.size(), f);
    std::fclose(f);

    std::string dumpOut, dumpErr, checkOut, checkErr, showOut, showErr, againOut, againErr;
    const int dump = Run("dump", dumpOut, dumpErr);
    const int check = Run("check", checkOut, checkErr);
    const int show = Run("show", showOut, showErr);
    const bool refused = dump == 2;
    if ((check == 2) != refused || (show == 2) != refused)
        std::abort();  // the commands disagree about the design
    if (refused) {
        // One line naming the file, nothing on standard output.
        if (!dumpOut.empty() || !checkOut.empty() || !showOut.empty() || dumpErr != checkErr ||
            dumpErr != showErr || dumpErr.find('\n') != dumpErr.size() - 1)
            std::abort();
        return 0;
    }
    if (dump != 0 || (check != 0 && check != 1) || dumpOut.empty())
        std::abort();
    if (Run("dump", againOut, againErr) != 0 || againOut != dumpOut)
        std::abort();  // the same design gives the same text
    return 0;
}
