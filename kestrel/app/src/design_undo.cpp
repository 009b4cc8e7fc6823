// Undo and redo through the paths Save and Load take: a step is written as a
// design file is and comes back as a loaded design does.
#include "kestrel/commands.h"
#include "kestrel/design_file.h"
#include "kestrel/design_files.h"
#include "kestrel/design_state.h"
#include "kestrel/proto_dialog.h"
#include "tv/file_streams.h"
#include "tv/view.h"

std::vector<uint8_t> DesignStreamForm() {
    TMemoryStream S;
    WriteDesign(S, Design().ProtoDialog());
    return S.Data();
}

namespace {

bool Restore(const std::vector<uint8_t>& form) {
    TMemoryStream S(form.data(), form.size());
    TDesignRead read = ReadDesign(S);
    if (read.Result != TDesignReadResult::Ok)
        return false;
    InstallLoadedDesign(std::move(read.Dialog));
    return true;
}

}  // namespace

void UndoDesign() {
    Design().Undo(Restore);
    UpdateUndoCommands();
}

void RedoDesign() {
    Design().Redo(Restore);
    UpdateUndoCommands();
}

void UpdateUndoCommands() {
    TCommandSet undo, redo;
    undo.EnableCmd(cmUndo);
    redo.EnableCmd(cmRedo);
    TView::SetCmdState(undo, Design().CanUndo());
    TView::SetCmdState(redo, Design().CanRedo());
}
