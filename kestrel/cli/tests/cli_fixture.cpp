#include "cli_fixture.h"

#include <string_view>

#include "file_contents.h"
#include "hex_file.h"

TRun Kestrelc(const std::vector<std::string>& words) {
    std::vector<std::string_view> args(words.begin(), words.end());
    TRunOutput output;
    TRun run;
    run.Status = RunKestrelc(args, output);
    run.Out = std::move(output.Out);
    run.Err = std::move(output.Err);
    return run;
}

std::string TestData(const std::string& name) {
    return ReadAll(std::string(KESTRELC_TEST_DATA) + "/" + name);
}

std::string TDesignFiles::Design(const std::string& name) {
    // The designer's own golden designs are read where their tests keep them.
    const std::string dir = name == "small_design"   ? KESTREL_APP_TEST_DATA
                            : name == "kinds_design" ? KESTREL_KINDS_TEST_DATA
                                                     : KESTRELC_TEST_DATA;
    const std::vector<uint8_t> bytes = ReadHexFile(dir + "/" + name + ".dlg.hex");
    return File(name + ".dlg", std::string(bytes.begin(), bytes.end()));
}

std::string TDesignFiles::File(const std::string& name, const std::string& bytes) {
    std::string path = Tree.Path(name);
    WriteAll(path, bytes);
    return path;
}
