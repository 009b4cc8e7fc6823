/*
 * Runs the command's code inside the test process and supplies it with files. Kestrelc calls
 * RunKestrelc directly, so status and both texts come back as values, while Design turns hex test
 * data into real files in the temporary tree, whose paths the tests pass as words.
 */
#include "cli_fixture.h"

#include <string_view>

#include "file_contents.h"
#include "hex_file.h"
#include "kestrel/design_file.h"

TRun Kestrelc(const std::vector<std::string>& words) {
    // The views point into words, which outlives the call.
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
    if (name == "every_kind") {
        // The kinds' stream of a dialog, behind the signature of a design file.
        std::vector<uint8_t> bytes =
            ReadHexFile(std::string(KESTREL_KINDS_TEST_DATA) + "/every_kind.hex");
        // Each byte goes to the front, highest first, so the lowest ends up leading: 12, 34, AB,
        // CD inserted in turn give CD AB 34 12.
        for (int i = 3; i >= 0; --i)
            bytes.insert(bytes.begin(), uint8_t(DesignSignature >> (8 * i)));
        return File(name + ".dlg", std::string(bytes.begin(), bytes.end()));
    }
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
