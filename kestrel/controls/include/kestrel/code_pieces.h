// The pieces of generated C++ text that several control kinds share, written
// into the sink of the source writer's run they are given, and two small
// helpers for sizes.
#pragma once

#include <string>
#include <string_view>

#include "tv/objects.h"

class TSourceFile;

// "(TRect(" x "," y "," x+w "," y+h ")": no blanks, no line end; it closes only
// the TRect bracket and so always follows a class name directly.
void WriteBounds(TSourceFile& out, TPoint origin, TPoint size);
// "control->helpCtx = " name ";" and a line end; nothing when the name is
// exactly "hcNoContext".
void WriteHelpCtx(TSourceFile& out, std::string_view helpContext);
// "dlg->insert(control);" and two line ends, so a control block ends with a
// blank line.
void WriteInsert(TSourceFile& out);

// text as the inside of a C++ string literal that compiles: a double quote
// not already escaped by a backslash becomes \", a control byte (below 20h,
// and 7Fh) a three-digit octal escape, and a backslash that starts no escape
// sequence of standard C++ is doubled, so that it stands for itself as it
// does in the designer: one at the very end, one before a letter or sign
// with no escape of its own (\q, "\ "), \x without a hex digit, \x or
// octal beyond FFh, \u or \U without all its digits or naming no character.
// Everything else stays exactly as typed, so the user's own escape sequences
// (\n, \003, \x41, \") keep their meaning.
std::string LiteralText(std::string_view text);
// A double quote, LiteralText(text), a double quote.
void WriteQuoted(TSourceFile& out, std::string_view text);

// Appends a member line of dataRec to out.DataRecLines, cut to its first 50
// characters.
void AppendDataRecLine(TSourceFile& out, std::string_view line);

// The number of characters of s that are not "~".
int TildeFreeLength(std::string_view s);
// count divided by columns, rounded up; 0 for a column count below 1.
int RowsFor(int count, int columns);
