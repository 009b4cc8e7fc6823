/*
 * Finds the shortcut letter that a tilde marks in a text and matches it against a key, as
 * Alt+letter or, if the caller permits, the plain letter in either case.
 */
#include "tv/hot_key.h"

#include "tv/view.h"

char UpCase(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

// "O~K~" gives 'K'; only the first tilde counts.
char HotKey(std::string_view s) {
    size_t tilde = s.find('~');
    if (tilde == std::string_view::npos || tilde + 1 >= s.size()) {
        return 0;  // no "~", or one at the very end: no key
    }
    return UpCase(s[tilde + 1]);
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
