#include "kestrel/workbench_app.h"

#include "kestrel/commands.h"
#include "kestrel/design_interaction.h"
#include "kestrel/design_state.h"
#include "kestrel/design_surface.h"
#include "kestrel/help_ctx_file.h"
#include "kestrel/messages.h"
#include "kestrel/named_values.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/proto_static_text.h"
#include "kestrel/title_editor.h"

TWorkbenchApp::TWorkbenchApp() {
    InitViews();
    DesignFileName.clear();
    RegisterStreamTypes();
    BuildDesignSurface(DeskTop);
    // Auto-repeat events drive dragging: they start one tick after a press.
    RepeatDelay = 1;
    BuildCommandNames();
    ResetHelpCtxNames();
    DesignModified = false;
}

TWorkbenchApp::~TWorkbenchApp() {
    delete CommandNames;
    CommandNames = nullptr;
    delete HelpCtxNames;
    HelpCtxNames = nullptr;
    // The desktop destroys the dialog under design with it.
    ProtoDialog = nullptr;
}

void TWorkbenchApp::OutOfMemory() {
    static bool reporting = false;
    if (reporting)
        return;  // the message box itself could not be shown
    reporting = true;
    ErrorBox(InsufficientMemoryText);
    reporting = false;
}

void TWorkbenchApp::HandleEvent(TEvent& event) {
    if (event.What == evCommand && event.Command == cmQuit && !AskSaveChanges())
        ClearEvent(event);
    TApplication::HandleEvent(event);
    if (event.What != evCommand)
        return;
    switch (event.Command) {
        case cmAbout:
            ShowAbout();
            break;
        case cmDialogTitle:
            EditDialogTitle();
            break;
        case cmLines25:
            SetScreenLines(false);
            break;
        case cmLines4350:
            SetScreenLines(true);
            break;
        case cmDosShell:
            DosShell();
            break;
        case cmAddStaticText:
            TProtoStaticText::Init();  // inserts itself into the design, or is nil
            break;
        case cmTry:
            TryDesign();
            break;
        case cmDeleteSelected:
            DeleteSelected();
            break;
        case cmLoadHelpCtx:
            LoadHelpCtxFile();
            break;
        // The other control kinds, the design files and the two writers take
        // these commands as they arrive; until then the commands are taken
        // here and do nothing.
        case cmAddInputLine:
        case cmAddListBox:
        case cmAddRadioButtons:
        case cmAddCheckBoxes:
        case cmAddButton:
        case cmAddLabel:
        case cmWriteSource:
        case cmWriteResource:
        case cmLoad:
        case cmSave:
        case cmSaveAs:
        case cmNew:
            break;
        default:
            return;  // not the application's: passes on untouched
    }
    ClearEvent(event);
}

void TWorkbenchApp::SetScreenLines(bool tall) {
    bool isTall = (ScreenMode & smFont8x8) != 0;
    if (isTall == tall)
        return;
    SetScreenMode(tall ? uint16_t(ScreenMode | smFont8x8) : uint16_t(ScreenMode & ~smFont8x8));
    if (ProtoDialog != nullptr && DeskTop != nullptr)
        ProtoDialog->FullRect = DeskTop->GetExtent();
}

bool AskSaveChanges() {
    return true;
}
