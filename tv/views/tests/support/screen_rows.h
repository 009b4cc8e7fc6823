// Reading the fake terminal's screen as text in tests.
#pragma once

#include <string>

#include "tv/fake_terminal.h"

// The count cells of row y from column x on, as code page 437 text (fewer
// where the row ends first).
std::string RowAt(const FakeTerminal& t, int y, int x, int count);
