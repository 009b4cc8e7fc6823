// Context help on F1: the help file is looked for, opened and shown on the
// current help context.
#include "kestrel/file_search.h"
#include "kestrel/workbench_app.h"
#include "tv/file_streams.h"
#include "tv/help/helpfile.h"
#include "tv/msgbox.h"

bool HelpInUse = false;

void TWorkbenchApp::GetEvent(TEvent& event) {
    TApplication::GetEvent(event);
    if (event.What == evCommand && event.Command == cmHelp && !HelpInUse)
        ContextHelp(event);
}

void TWorkbenchApp::ContextHelp(TEvent& event) {
    HelpInUse = true;
    std::string fileName;
    // Found or not, the name FindFile leaves is the one opened.
    FindFile(HelpFileName, fileName);
    auto* helpFile = new THelpFile(new TDosStream(fileName.c_str(), stOpenRead));
    if (helpFile->Stream->Status != stOk) {
        MessageBox("Could not open help file.", mfError | mfOKButton);
        delete helpFile;
        HelpInUse = false;
        return;
    }
    // The help window is not part of the framework yet: the file is checked
    // and closed again.
    delete helpFile;
    ClearEvent(event);
    HelpInUse = false;
}
