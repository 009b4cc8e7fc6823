// run_dialog: runs a dialog stored in a resource file.
//
//   run_dialog [-f FILE] [KEY]
//
// FILE is a resource file or an executable with resources behind its image;
// without -f the program looks in its own executable. Without KEY the keys
// are listed, one a line. With KEY the dialog stored under it runs in the
// terminal; when it ends, the command it ended with and the data entered are
// printed. Exit status 0, or 1 with a one-line reason on standard error.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "resource_dialogs.h"
#include "tv/dialog.h"
#include "tv/drivers.h"
#include "tv/program.h"
#include "tv/resource_file.h"

namespace {

int Fail(const std::string& why) {
    std::fprintf(stderr, "run_dialog: %s\n", why.c_str());
    return 1;
}

const char* CommandName(uint16_t command) {
    switch (command) {
        case cmOK:
            return "OK";
        case cmCancel:
            return "Cancel";
        case cmYes:
            return "Yes";
        case cmNo:
            return "No";
        default:
            return nullptr;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string file;
    std::string key;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "-f" && i + 1 < argc)
            file = argv[++i];
        else if (key.empty() && !arg.empty() && arg[0] != '-')
            key = arg;
        else
            return Fail("usage: run_dialog [-f FILE] [KEY]");
    }
    if (file.empty()) {
        std::error_code ec;
        file = std::filesystem::read_symlink("/proc/self/exe", ec).string();
        if (ec)
            return Fail("cannot find the program's own file: " + ec.message());
    }
    RegisterResourceTypes();
    std::string why;
    std::unique_ptr<TResourceFile> resources = OpenResources(file, why);
    if (resources == nullptr)
        return Fail(why);
    if (key.empty()) {
        for (const std::string& k : ResourceKeys(*resources)) std::printf("%s\n", k.c_str());
        if (resources->Count() == 0)
            std::fprintf(stderr, "run_dialog: no resources in %s\n", file.c_str());
        return 0;
    }
    std::unique_ptr<TDialog> dialog = LoadDialog(*resources, key, why);
    if (dialog == nullptr)
        return Fail(why);
    if (!InstallTerminal(&why))
        return Fail(why);
    uint16_t result;
    std::vector<std::string> data;
    {
        TApplication app;
        app.InitViews();
        result = TProgram::DeskTop->ExecView(dialog.get());
        data = DescribeData(*dialog);
    }
    // The terminal as it was before, so that the lines below stay on it.
    SuspendDisplay();
    const char* name = CommandName(result);
    if (name != nullptr)
        std::printf("ended with %s\n", name);
    else
        std::printf("ended with command %u\n", unsigned(result));
    for (const std::string& line : data) std::printf("%s\n", line.c_str());
    return 0;
}
