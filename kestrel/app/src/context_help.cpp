// Context help on F1: the help file is looked for, opened and shown on the
// current help context.
#include "kestrel/design_files.h"
#include "kestrel/file_search.h"
#include "kestrel/workbench_app.h"
#include "tv/file_streams.h"
#include "tv/help/helpfile.h"
#include "tv/help/helpwindow.h"
#include "tv/msgbox.h"

bool HelpInUse = false;

void TWorkbenchApp::GetEvent(TEvent& event) {
    // Modal loops (a trial, ordering mode's messages) come here too.
    UpdateUndoCommands();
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
    uint16_t context = GetHelpCtx();
    // The window owns the help file from here on.
    TView* window = ValidView(new THelpWindow(helpFile, context));
    if (window != nullptr) {
        window->HelpCtx = context;
        ExecView(window);
        delete window;
    }
    ClearEvent(event);
    HelpInUse = false;
}
