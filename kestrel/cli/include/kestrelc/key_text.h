// The resource key typed on the command line (UTF-8) as the key string the
// resource file holds (code page 437, as the key dialog's input line gives it).
// Values only.
#pragma once

#include <string>

// Empty and key set when utf8 is 1 to 24 characters of code page 437;
// otherwise what is wrong with it, to follow "the key ".
std::string KeyFromText(const std::string& utf8, std::string& key);
