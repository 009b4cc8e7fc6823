// dlg2rez: puts the dialog of a design file into a resource file under a
// key, as the designer's resource writer does (a new file, or an existing
// resource file or executable extended, the old file kept as its backup).
//
//   dlg2rez DESIGN FILE KEY
//
// KEY has 1 to 24 characters. Exit status 0, or 1 with a one-line reason on
// standard error.
#include <cstdio>
#include <string>

#include "kestrel/control_order.h"
#include "kestrel/design_file.h"
#include "kestrel/design_state.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/resource_writer.h"
#include "kestrel/workbench_app.h"
#include "tv/dos/host_name.h"

namespace {

int Fail(const std::string& why) {
    std::fprintf(stderr, "dlg2rez: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return Fail("usage: dlg2rez DESIGN FILE KEY");
    const std::string designFile = argv[1], file = argv[2], key = argv[3];
    if (key.empty() || key.size() > 24)
        return Fail("the key must have 1 to 24 characters");
    RegisterStreamTypes();
    TDesignState state;
    TDesignRead read = ReadDesignFile(ProgramName(designFile));
    if (read.Result == TDesignReadResult::NotADesign)
        return Fail(designFile + ": not a design file");
    if (read.Result != TDesignReadResult::Ok)
        return Fail(designFile + ": cannot be read");
    TLentDialog lent(state, *read.Dialog);
    state.SetDesignFileName(ProgramName(designFile));  // the writer never moves a file onto it
    if (ControlsInOrder(*read.Dialog).empty())
        return Fail(designFile + ": the design holds no control");
    if (!WriteResourceFile(*read.Dialog, ProgramName(file), key))
        return Fail(file + ": " + ResourceFileErrorText);
    return 0;
}
