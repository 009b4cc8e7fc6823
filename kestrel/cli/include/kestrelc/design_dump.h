// The text form of a design for reviews and diffs: the same design always
// gives the same text, one fact a line, every line ending with a line feed.
// The lines are described in docs/FORMATS.md.
// The text is a value; the dialog is only read.
#pragma once

#include <span>
#include <string>

#include "kestrelc/design_controls.h"

class TProtoDialog;

std::string DumpDesign(TProtoDialog& dialog);
// The lines of one control e of all (the dialog's controls, which the
// attachments are numbered among).
std::string DumpControl(const TDesignEntry& e, std::span<const TDesignEntry> all);
