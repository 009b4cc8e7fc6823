// The property dialogs of the control kinds: built afresh for every Add and
// every Edit, run modally on the desktop and destroyed right after.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class TDialog;

// Runs the built dialog d on the record props: the low-memory check first
// (which shows "Insufficient memory for this operation." and counts as
// cancelled), then SetData, the modal run, and GetData only when the result is
// cmOK. d is destroyed in every case. True when confirmed; otherwise props is
// unchanged.
bool RunPropertyDialog(std::unique_ptr<TDialog> d, void* props);

// "Add/Edit " followed by the kind.
std::string PropertyDialogTitle(std::string_view kind);
