#include "kestrel/design_files.h"

#include <memory>

#include "kestrel/commands.h"
#include "kestrel/design_file.h"
#include "kestrel/design_state.h"
#include "kestrel/file_names.h"
#include "kestrel/help_contexts.h"
#include "kestrel/messages.h"
#include "kestrel/proto_dialog.h"
#include "tv/dos/errors.h"
#include "tv/drivers.h"
#include "tv/file_dialog.h"
#include "tv/msgbox.h"
#include "tv/program.h"

namespace {
constexpr std::size_t maxQuestionLen = 100;
constexpr int16_t linesOfShortScreen = 25;

// A design taller than the 25-line screen switches to 43/50 lines where the
// screen can show them.
void FitScreenTo(const TProtoDialog& d) {
    const bool canShowTall = HiResScreen && (ScreenMode & 0xFF) != smMono;
    if (canShowTall && d.Size.Y > linesOfShortScreen && !(ScreenMode & smFont8x8))
        TProgram::Application->SetScreenMode(uint16_t(ScreenMode | smFont8x8));
}

}  // namespace

std::string SaveChangesQuestion() {
    const std::string& name = Design().DesignFileName();
    std::string question =
        name.empty() ? std::string("Save changes?") : name + " has been modified -- Save changes?";
    if (question.size() > maxQuestionLen)
        question.resize(maxQuestionLen);
    return question;
}

void InstallLoadedDesign(std::unique_ptr<TProtoDialog> loaded) {
    TProtoDialog* d = loaded.release();
    // Whatever the file said: the dialog under design can be moved, resized
    // and zoomed but never closed, and it is designed on, so it reports no
    // mode's help context (which would choose the ordering or Try keys of
    // the status line).
    d->Flags = protoDesignFlags;
    d->HelpCtx = hcNoContext;
    // A window the desktop selects, so that the design's keys and commands
    // reach it (a dialog stored during a modal run lacks the option).
    d->Options |= ofSelectable;
    FitScreenTo(*d);
    Design().ReplaceDialog(d, TProgram::DeskTop);
}

bool AskSaveChanges() {
    if (!Design().DesignModified())
        return true;
    switch (
        MessageBox(SaveChangesQuestion(), mfWarning | mfYesButton | mfNoButton | mfCancelButton)) {
        case cmYes:
            return SaveDesign(cmSave);
        case cmNo:
            return true;
        default:
            return false;
    }
}

bool SaveDesign(uint16_t command) {
    TDesignState& design = Design();
    std::string name = design.DesignFileName();
    if (command == cmSaveAs || name.empty()) {
        const bool named = PromptFileName("DLG", "Save as", pmBackup, hlDesignFiles, name);
        design.SetDesignFileName(name);  // as the prompt left it
        if (!named)
            return false;
    }
    if (!WriteDesignFile(name, design.ProtoDialog(), BackupFor(name))) {
        ErrorBox("Error writing stream");
        return false;
    }
    design.SetDesignModified(false);
    return true;
}

bool ClearDesign() {
    if (!AskSaveChanges())
        return false;
    Design().ClearControls();  // also sets ZoomRect to FullRect and redraws
    return true;
}

void NewDesign() {
    if (ClearDesign())
        Design().SetDesignFileName({});
}

void LoadDesign() {
    auto d = ValidDialog(std::make_unique<TFileDialog>("*.DLG", "Open a file", "~N~ame",
                                                       fdOpenButton, hlDesignFiles));
    if (d == nullptr)
        return;
    const uint16_t result = TProgram::DeskTop->ExecView(d.get());
    std::string name = d->GetFileName();
    d.reset();
    if (result != cmFileOpen && result != cmOK)
        return;
    ApplyDefaultExtToRead("DLG", name);
    LoadDesignNamed(name);
}

void LoadDesignNamed(const std::string& name) {
    if (FileNameTooLong(name)) {
        ErrorBox("Error reading file");
        return;
    }
    if (!FileExists(name)) {
        if (MessageBox("New File", mfWarning | mfOKButton | mfCancelButton) == cmOK &&
            ClearDesign())
            Design().SetDesignFileName(name);
        return;
    }
    if (!AskSaveChanges())
        return;
    TDesignRead read = ReadDesignFile(name);
    switch (read.Result) {
        case TDesignReadResult::NotADesign:
            ErrorBox("Not a current dialogbox file");
            return;
        case TDesignReadResult::ReadError:
            ErrorBox("Error reading file");
            return;
        case TDesignReadResult::Ok:
            break;
    }
    InstallLoadedDesign(std::move(read.Dialog));
    Design().SetDesignFileName(name);  // the new design begins unmodified
}
