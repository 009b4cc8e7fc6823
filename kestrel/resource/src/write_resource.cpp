// The handler of cmWriteResource: the file name, the key, the plain copy and
// the write, as one run that changes nothing in the design.
#include <memory>
#include <string>

#include "kestrel/control_order.h"
#include "kestrel/design_state.h"
#include "kestrel/file_names.h"
#include "kestrel/messages.h"
#include "kestrel/plain_copy.h"
#include "kestrel/prop_fields.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/resource_output.h"
#include "kestrel/resource_writer.h"
#include "tv/dialog.h"
#include "tv/dos/errors.h"
#include "tv/program.h"

namespace {

constexpr uint8_t hlResourceFile = 102;

// Runs the key dialog; true with a key of 1 to 24 characters when it ended
// with OK and the key is not empty.
bool AskResourceKey(std::string& key) {
    std::unique_ptr<TDialog> dialog = ValidDialog(ResourceKeyDialog());
    if (dialog == nullptr)
        return false;
    TShortName rec{};
    dialog->SetData(&rec);
    if (TProgram::DeskTop->ExecView(dialog.get()) != cmOK)
        return false;
    dialog->GetData(&rec);
    key = rec.Str();
    return !key.empty();
}

}  // namespace

void WriteResource() {
    TProtoDialog* design = HaveDesign() ? Design().ProtoDialog() : nullptr;
    if (design == nullptr || TProgram::DeskTop == nullptr || ControlsInOrder(*design).empty())
        return;
    std::string name;
    if (!PromptFileName("REZ", "Save resource as", pmPlain, hlResourceFile, name))
        return;
    std::string key;
    if (!AskResourceKey(key))
        return;
    if (!WriteResourceFile(*design, name, key))
        ErrorBox(ResourceFileErrorText);
}

bool WriteResourceFile(TProtoDialog& design, const std::string& name, std::string_view key) {
    if (FileNameTooLong(name))
        return false;
    const std::string& designFile = Design().DesignFileName();
    if (!designFile.empty() && ResourceBackupIsFile(name, designFile))
        return false;
    TResourceTarget target{name, ResourceBackupName(name, BackupName(name)), FileExists(name)};
    std::unique_ptr<TDialog> plain(MakePlainCopy(design));
    return PutResource(target, key, *plain);
}

bool ResourceBackupIsFile(const std::string& name, const std::string& file) {
    return FileExists(name) && SameFile(ResourceBackupName(name, BackupName(name)), file);
}
