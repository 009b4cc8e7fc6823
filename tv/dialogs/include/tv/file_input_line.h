// TFileInputLine: the name field of the file dialog. While another view has
// the focus, the entry focused in the file list shows in it: a file by its
// name, a directory as "name/" followed by the dialog's wildcard.
#pragma once

#include "tv/input_line.h"

class TFileInputLine : public TInputLine {
public:
    TFileInputLine(const TRect& bounds, int aMaxLen);
    void HandleEvent(TEvent& event) override;
};
