// Heap strings as the framework stores them: NUL-terminated char arrays made
// with new[], where nil stands for the empty string.
#pragma once

#include <cstddef>

// A copy of s on the heap, or nil when s is nil or empty. Release with DisposeStr.
char* NewStr(const char* s);
// A copy of the first n characters of s (n may be 0, giving nil).
char* NewStr(const char* s, size_t n);
// Releases a string made by NewStr, ReadStr or StrRead; nil is allowed.
void DisposeStr(char* s);
