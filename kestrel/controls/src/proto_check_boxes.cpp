#include "kestrel/proto_check_boxes.h"

#include <memory>

#include "kestrel/help_contexts.h"

const TPropDialogTable& TProtoCheckBoxes::DialogTable() {
    static const TPropDialogTable table = ClusterDialogTable("Checkboxes", TPropControl::CheckBoxes,
                                                             hcCheckBoxDefaults, hcCheckBoxItems);
    return table;
}

TProtoCheckBoxes* TProtoCheckBoxes::Init() {
    std::unique_ptr<TProtoCheckBoxes> c(new TProtoCheckBoxes);
    return static_cast<TProtoCheckBoxes*>(AddControl(std::move(c)));
}
