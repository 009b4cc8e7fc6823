// Reading the design file a command works on, for reading only, with the
// designer's own loader (ReadDesignFile). A damaged design is refused whole.
#pragma once

#include <memory>
#include <string>

class TProtoDialog;

struct TDesignInput {
    // The dialog read, owned by the caller; nil when the file was refused.
    std::unique_ptr<TProtoDialog> Dialog;
    // Why it was refused: one line naming the file and the reason.
    std::string Error;
};

// Reads path, a pipe too (read to its end first). A name longer than
// MaxFileNameLen is refused, as the designer refuses it. A design state must
// exist (the controls reach it while they load), and must outlive the dialog.
TDesignInput ReadDesignInput(const std::string& path);

