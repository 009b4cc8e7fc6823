// TFileInputLine: the name field of the file dialog. While another view has
// the focus, the entry focused in the file list shows in it: a file by its
// name, a directory as "name/" followed by the dialog's wildcard. A name
// whose host form has characters the code page lacks shows them as '?'
// (DisplayName); while the field shows such a name as it was put there, Name
// gives the entry's real name.
#pragma once

#include <string>

#include "tv/input_line.h"

class TFileInputLine : public TInputLine {
public:
    TFileInputLine(const TRect& bounds, int aMaxLen);
    void HandleEvent(TEvent& event) override;
    // The name in the field: the focused entry's own name while the field
    // shows it unchanged, else what the field holds.
    std::string Name() const;

private:
    std::string shown_;   // what the field was given for the entry
    std::string picked_;  // the entry's name with its real bytes
};
