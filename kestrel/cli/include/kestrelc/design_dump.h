// The text form of a design for reviews and diffs: the same design always
// gives the same text, one fact a line, every line ending with a line feed.
// The lines are described in docs/FORMATS.md.
#pragma once

#include <string>

class TProtoDialog;

std::string DumpDesign(TProtoDialog& dialog);
