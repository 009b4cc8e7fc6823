/*
 * Supplies the property dialog layout for radio buttons, built once from the shared cluster table.
 */
#include "kestrel/proto_radio_buttons.h"

#include "kestrel/help_contexts.h"

const TPropDialogTable& TProtoRadioButtons::DialogTable() {
    static const TPropDialogTable table = ClusterDialogTable(
        "Radiobuttons", TPropControl::RadioButtons, hcRadioDefault, hcRadioItems);
    return table;
}
