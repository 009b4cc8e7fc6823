// kestrel: the dialog designer. Takes no arguments; runs on the terminal it is
// started in and ends with exit code 0.
#include <cstdio>
#include <string>

#include "kestrel/emergency_copy.h"
#include "kestrel/workbench_app.h"
#include "tv/dos/exec.h"
#include "tv/drivers.h"
#include "tv/termination.h"

int main() {
    std::string why;
    if (!InstallTerminal(&why)) {
        std::fprintf(stderr, "kestrel: %s\n", why.c_str());
        return 1;
    }
    // The DOS shell hands the terminal to the command interpreter.
    SetExecHooks(SuspendDisplay, ResumeDisplay);
    // Ended from outside with unsaved changes: the design is kept in a copy.
    InstallEmergencyCopy();
    {
        TWorkbenchApp app;
        app.Run();
    }
    SetTerminationHook(nullptr);
    return 0;
}
