// UTF-8 text to code page 437 bytes, the form help files hold.
#pragma once

#include <string>

// Converts one line of UTF-8. Printable ASCII stays as it is; other characters
// become their code page 437 byte. Fails (with a message naming the character
// or the bad byte) on invalid UTF-8, control characters and characters code
// page 437 does not have.
bool Utf8ToCp437(const std::string& utf8, std::string& cp437, std::string& error);
