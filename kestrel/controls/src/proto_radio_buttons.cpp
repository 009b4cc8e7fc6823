#include "kestrel/proto_radio_buttons.h"

#include <memory>

#include "kestrel/help_contexts.h"

const TPropDialogTable& TProtoRadioButtons::DialogTable() {
    static const TPropDialogTable table = ClusterDialogTable(
        "Radiobuttons", TPropControl::RadioButtons, hcRadioDefault, hcRadioItems);
    return table;
}

TProtoRadioButtons* TProtoRadioButtons::Init() {
    std::unique_ptr<TProtoRadioButtons> c(new TProtoRadioButtons);
    return static_cast<TProtoRadioButtons*>(AddControl(std::move(c)));
}
