// The About box and the DOS shell.
#include <string_view>

#include "kestrel/workbench_app.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/dos/environment.h"
#include "tv/dos/exec.h"
#include "tv/drivers.h"
#include "tv/memory.h"
#include "tv/static_text.h"

namespace {
constexpr int aboutWidth = 51;
constexpr std::string_view aboutLines[] = {
    "KESTREL Version 1.3",
    "Designs, tries and writes text-mode dialogs",
    "Made by the kestrel developers",
    "Free to use; it comes with no warranty",
};
}  // namespace

void TWorkbenchApp::ShowAbout() {
    auto* d = new TDialog(TRect(12, 6, 12 + aboutWidth, 16), "About");
    int row = 2;
    for (std::string_view line : aboutLines) {
        int left = (aboutWidth - int(line.size())) / 2;
        d->Insert(new TStaticText(TRect(left, row, left + int(line.size()), row + 1), line));
        ++row;
    }
    d->Insert(new TButton(TRect(21, 7, 29, 9), "O~K~", cmOK, bfDefault));
    if (ValidView(d) != nullptr) {
        ExecView(d);
        delete d;
    }
}

void TWorkbenchApp::DosShell() {
    DoneEvents();
    DoneVideo();
    DoneMemory();
    // The command interpreter gets the terminal; a failure to start it is not
    // reported: the program simply comes back.
    Exec(CommandInterpreter(), "", "Type EXIT to return...\n");
    InitMemory();
    InitVideo();
    InitEvents();
    Redraw();
}
