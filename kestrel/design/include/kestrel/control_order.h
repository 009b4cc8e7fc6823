// The control order of the dialog under design: its subviews from the one
// directly in front of the background (the first control) to the frontmost
// (the last). The writers visit the controls, and Tab walks them, in this
// order. The views belong to the dialog; these only point at them.
#pragma once

#include <vector>

class TProtoDialog;
class TView;

// The first control: the view directly in front of the background or,
// without a background (a design stored without one), in front of the frame;
// nil when the dialog holds no control.
TView* FirstControl(const TProtoDialog& d);

// Every view from the first control to the frontmost, attached views among
// them; empty when the dialog holds no control.
std::vector<TView*> ControlsInOrder(const TProtoDialog& d);
