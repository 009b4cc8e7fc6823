#include "kestrel/workbench_app.h"

#include "kestrel/commands.h"
#include "kestrel/control_kinds.h"
#include "kestrel/design_files.h"
#include "kestrel/design_interaction.h"
#include "kestrel/help_ctx_file.h"
#include "kestrel/messages.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/resource_writer.h"
#include "kestrel/source_writer.h"
#include "kestrel/title_editor.h"

TWorkbenchApp::TWorkbenchApp() {
    InitViews();
    RegisterStreamTypes();
    // The state begins as at program start: no file, the default name lists.
    TheDesign.StartDesign(DeskTop);
    TheDesign.SettleHistory(DesignStreamForm);
    UpdateUndoCommands();
    // Auto-repeat events drive dragging: they start one tick after a press.
    RepeatDelay = 1;
}

TWorkbenchApp::~TWorkbenchApp() {
    // The dialog under design goes while the design state it reaches lives.
    TheDesign.EndDesign();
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
    const bool something = event.What != evNothing;
    ++HandleDepth;
    Dispatch(event);
    --HandleDepth;
    // Each event handled at the top makes at most one undo step.
    if (something && HandleDepth == 0 && TheDesign.ProtoDialog() != nullptr) {
        TheDesign.SettleHistory(DesignStreamForm);
        UpdateUndoCommands();
    }
}

void TWorkbenchApp::Dispatch(TEvent& event) {
    if (event.What == evCommand && event.Command == cmQuit && !AskSaveChanges())
        ClearEvent(event);
    TApplication::HandleEvent(event);
    if (event.What != evCommand)
        return;
    if (const TControlKind* kind = KindForAddCommand(event.Command)) {
        kind->Add();  // inserts the new control into the design, or makes nothing
        ClearEvent(event);
        return;
    }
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
        case cmTry:
            TryDesign();
            break;
        case cmDeleteSelected:
            DeleteSelected();
            break;
        case cmLoadHelpCtx:
            LoadHelpCtxFile();
            break;
        case cmWriteSource:
            WriteSource();
            break;
        case cmLoad:
            LoadDesign();
            break;
        case cmSave:
        case cmSaveAs:
            SaveDesign(event.Command);
            break;
        case cmNew:
            NewDesign();
            break;
        case cmUndo:
            UndoDesign();
            break;
        case cmRedo:
            RedoDesign();
            break;
        // The menu item stays disabled; the writer runs when the command
        // arrives all the same.
        case cmWriteResource:
            WriteResource();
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
}

void TWorkbenchApp::ScreenSizeChanged() {
    if (TheDesign.ProtoDialog() != nullptr && DeskTop != nullptr)
        TheDesign.ProtoDialog()->FullRect = DeskTop->GetExtent();
}
