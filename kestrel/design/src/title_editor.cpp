/*
 * Lets the user edit the heading of the dialog under design in a small modal dialog. The text
 * travels through a record with a length byte in front, filled before the run and read back only
 * after Ok. Cancel leaves the title as it was.
 */
#include "kestrel/title_editor.h"

#include <memory>
#include <string>

#include "kestrel/design_state.h"
#include "kestrel/messages.h"
#include "kestrel/proto_dialog.h"
#include "tv/button.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/program.h"

namespace {
constexpr int maxTitleEditLen = 35;

std::unique_ptr<TDialog> MakeTitleEditor(TInputLine*& line) {
    auto d = std::make_unique<TDialog>(TRect(17, 6, 58, 16), "Dialog Heading");
    // The editor owns the line once it is inserted; the caller's pointer is good only while the
    // editor lives.
    line = new TInputLine(TRect(3, 3, 38, 4), maxTitleEditLen);
    d->Insert(line);
    d->Insert(new TLabel(TRect(14, 2, 27, 3), "Dialog Title", line));
    d->Insert(new TButton(TRect(5, 6, 15, 8), "~C~ancel", cmCancel, bfNormal));
    d->Insert(new TButton(TRect(26, 6, 36, 8), "O~k~", cmOK, bfDefault));
    d->SelectNext(false);
    return d;
}
}  // namespace

void EditDialogTitle() {
    TProtoDialog* dialog = Design().ProtoDialog();
    if (dialog == nullptr)
        return;
    TInputLine* line = nullptr;
    std::unique_ptr<TDialog> editor = MakeTitleEditor(line);
    if (!EnoughMemory())
        return;
    std::string shown = dialog->Title.substr(0, maxTitleEditLen);
    char rec[maxTitleEditLen + 1] = {};
    // For "Ab" the record holds 2, 'A', 'b'; the extra byte in its size is for this length.
    rec[0] = char(shown.size());
    shown.copy(rec + 1, shown.size());
    line->SetData(rec);
    TGroup* host = TProgram::DeskTop != nullptr ? static_cast<TGroup*>(TProgram::DeskTop)
                                                : TProgram::Application;
    if (host->ExecView(editor.get()) == cmOK) {
        line->GetData(rec);
        std::string title(rec + 1, size_t(uint8_t(rec[0])));
        // Ok with the same text does not mark the design modified.
        if (title != dialog->Title) {
            dialog->Title = title;
            MarkDesignModified();
        }
        dialog->DrawView();
    }
}
