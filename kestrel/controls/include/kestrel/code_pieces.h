// The pieces of generated C++ text that several control kinds share, and two
// small helpers for sizes.
#pragma once

#include <string_view>

#include "tv/objects.h"

// "(TRect(" x "," y "," x+w "," y+h ")": no blanks, no line end; it closes only
// the TRect bracket and so always follows a class name directly.
void WriteBounds(TPoint origin, TPoint size);
// "control->helpCtx = " name ";" and a line end; nothing when the name is
// exactly "hcNoContext".
void WriteHelpCtx(std::string_view helpContext);
// "dlg->insert(control);" and two line ends, so a control block ends with a
// blank line.
void WriteInsert();

// The number of characters of s that are not "~".
int TildeFreeLength(std::string_view s);
// count divided by columns, rounded up; 0 for a column count below 1.
int RowsFor(int count, int columns);
