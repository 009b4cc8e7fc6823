/*
 * Makes heap copies of C strings, null for null or empty text; DisposeStr frees them with the
 * matching delete[].
 */
#include "tv/str.h"

#include <cstring>

char* NewStr(const char* s) {
    return s == nullptr ? nullptr : NewStr(s, std::strlen(s));
}

char* NewStr(const char* s, size_t n) {
    if (s == nullptr || n == 0) {
        return nullptr;
    }
    char* copy = new char[n + 1];
    std::memcpy(copy, s, n);
    copy[n] = '\0';
    return copy;
}

void DisposeStr(char* s) {
    delete[] s;
}
