/*
 * Runs a property dialog on a properties record: the data goes into the views first and comes back
 * only on cmOK, so a cancelled dialog leaves the record as it was.
 */
#include "kestrel/property_dialog.h"

#include <memory>

#include "kestrel/messages.h"
#include "tv/dialog.h"
#include "tv/program.h"

bool RunPropertyDialog(std::unique_ptr<TDialog> dialog, void* props) {
    if (dialog == nullptr || TProgram::DeskTop == nullptr)
        return false;
    if (!EnoughMemory())
        return false;
    dialog->SetData(props);
    uint16_t result = TProgram::DeskTop->ExecView(dialog.get());
    if (result != cmOK)
        return false;
    dialog->GetData(props);
    return true;
}

std::string PropertyDialogTitle(std::string_view kind) {
    return "Add/Edit " + std::string(kind);
}
