/*
 * Builds the check box dialog table on the first call, from the layout shared by both cluster
 * kinds.
 */
#include "kestrel/proto_check_boxes.h"

#include "kestrel/help_contexts.h"

const TPropDialogTable& TProtoCheckBoxes::DialogTable() {
    static const TPropDialogTable table = ClusterDialogTable("Checkboxes", TPropControl::CheckBoxes,
                                                             hcCheckBoxDefaults, hcCheckBoxItems);
    return table;
}
