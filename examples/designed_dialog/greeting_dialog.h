// The dialog of greeting.DLG, built by the source the build generates from
// the design (kestrel_design_source). The caller owns the dialog.
#pragma once

class TDialog;

TDialog* MakeGreetingDialog();
