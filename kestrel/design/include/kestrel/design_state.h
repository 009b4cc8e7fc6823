// The program-wide state of the design: the one dialog under design, its file
// name, whether it has unsaved changes, and the mode of the design surface.
#pragma once

#include <string>

class TProtoDialog;

// The dialog under design; exactly one exists while the program runs.
extern TProtoDialog* ProtoDialog;
// The design's fully qualified file name; empty while the design has no file.
extern std::string DesignFileName;
// True while the design has changes that are not saved.
extern bool DesignModified;
// The modes of the design surface: the dialog is being tried, or its control
// order is being set.
extern bool TryMode;
extern bool OrderMode;

// Marks the design modified.
inline void MarkDesignModified() {
    DesignModified = true;
}
