// The pieces of generated C++ text that several control kinds share, and two
// small helpers for sizes.
#pragma once

#include <string>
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

// text as the inside of a C++ string literal that compiles: a double quote
// not already escaped by a backslash becomes \", a lone backslash at the very
// end is doubled. Everything else stays exactly as typed, so the user's own
// escape sequences (\n, \003, \") keep their meaning.
std::string LiteralText(std::string_view text);
// A double quote, LiteralText(text), a double quote.
void WriteQuoted(std::string_view text);

// The number of characters of s that are not "~".
int TildeFreeLength(std::string_view s);
// count divided by columns, rounded up; 0 for a column count below 1.
int RowsFor(int count, int columns);
