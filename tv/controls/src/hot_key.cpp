#include "tv/hot_key.h"

#include "tv/view.h"

char UpCase(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

char HotKey(const char* s) {
    if (s == nullptr) {
        return 0;
    }
    for (; *s != 0; ++s) {
        if (*s == '~') {
            return UpCase(s[1]);  // "~" at the very end gives the NUL: no key
        }
    }
    return 0;
}

bool MatchesHotKey(char c, uint16_t keyCode, uint8_t charCode, bool plainAllowed) {
    if (c == 0) {
        return false;
    }
    uint16_t alt = GetAltCode(c);
    if (alt != 0 && keyCode == alt) {
        return true;
    }
    return plainAllowed && charCode != 0 && UpCase(char(charCode)) == c;
}
