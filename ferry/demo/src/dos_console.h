// The program's console calls, made the DOS way on the installed PC:
// formatted text in code page 866 written to standard output (handle 1), and
// one key read without echo.
#pragma once

namespace ferry {

// printf-style; the format is UTF-8 in the source and is written in code page
// 866, as are the arguments' digits.
void Print(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Waits for one key (a function key counts as one); end of input counts too.
void WaitKey();

}  // namespace ferry
