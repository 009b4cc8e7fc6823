// The help-context names of a header file for check, read by the designer's
// own reader (LoadHelpCtxNames), the same names the property dialogs offer.
// The new list goes to the caller's names, which own it.
#pragma once

#include <memory>
#include <string>

class TNoCaseCollection;

// Empty and names set (the two defaults and the file's names) when the
// whole file was read; otherwise why not, to follow the file's name.
std::string ReadHelpHeader(const std::string& path, std::unique_ptr<TNoCaseCollection>& names);
