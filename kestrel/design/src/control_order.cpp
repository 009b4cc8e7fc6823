/*
 * Walks the dialog's ring from the view just in front of the background, or else of the frame,
 * towards the front; that back-to-front sequence is the control order.
 */
#include "kestrel/control_order.h"

#include "kestrel/proto_background.h"
#include "kestrel/proto_dialog.h"

TView* FirstControl(const TProtoDialog& d) {
    if (d.Background != nullptr)
        return d.Background->PrevView();
    if (d.Frame != nullptr)
        return d.Frame->PrevView();
    return d.Last;
}

std::vector<TView*> ControlsInOrder(const TProtoDialog& d) {
    std::vector<TView*> controls;
    for (TView* v = FirstControl(d); v != nullptr; v = v->PrevView()) controls.push_back(v);
    return controls;
}
