// The plain copy of the dialog under design: a TDialog of the framework's own
// classes only, built from the controls' answers to the copy broadcasts.
#pragma once

#include <memory>

#include "tv/dialog.h"
class TProtoDialog;

// A new TDialog with the designed bounds and title of
// design and, in the design's order, the copy each control makes of itself
// (cmMakeCopy) with the copies of its attached views directly in front of it
// (cmCopyAttached after cmResetCopied). Its first selectable control has the
// focus. The design is not changed.
std::unique_ptr<TDialog> MakePlainCopy(TProtoDialog& design);
