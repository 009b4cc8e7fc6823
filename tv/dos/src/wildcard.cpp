#include "tv/dos/wildcard.h"

#include <string_view>
#include <string>

namespace {

char Fold(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

// Glob match of one part; iterative with one backtrack point per '*', so the
// cost stays bounded by pattern length times name length.
bool MatchPart(std::string_view pat, std::string_view str) {
    // reachable[j]: the pattern prefix processed so far can consume str[0, j).
    std::string reachable(str.size() + 1, char(0));
    reachable[0] = 1;
    for (std::size_t i = 0; i < pat.size(); ++i) {
        const char p = pat[i];
        std::string next(str.size() + 1, char(0));
        if (p == '*') {
            bool any = false;
            for (std::size_t j = 0; j <= str.size(); ++j) {
                any = any || reachable[j] != 0;
                next[j] = char(any);
            }
        } else {
            for (std::size_t j = 0; j <= str.size(); ++j) {
                if (!reachable[j]) {
                    continue;
                }
                if (j < str.size() && (p == '?' || Fold(p) == Fold(str[j]))) {
                    next[j + 1] = 1;
                }
                // A '?' at the end of the name part may match nothing.
                if (p == '?' && j == str.size()) {
                    next[j] = 1;
                }
            }
        }
        reachable.swap(next);
    }
    return reachable[str.size()] != 0;
}

void SplitAtLastDot(std::string_view s, std::string_view& base, std::string_view& ext) {
    const std::size_t dot = s.rfind('.');
    if (dot == std::string_view::npos) {
        base = s;
        ext = {};
    } else {
        base = s.substr(0, dot);
        ext = s.substr(dot + 1);
    }
}

}  // namespace

bool HasWildcards(const std::string& pattern) {
    return pattern.find_first_of("*?") != std::string::npos;
}

bool MatchesWildcard(const std::string& pattern, const std::string& name) {
    if (pattern.find('.') == std::string::npos) {
        return MatchPart(pattern, name);
    }
    std::string_view patBase, patExt, nameBase, nameExt;
    SplitAtLastDot(pattern, patBase, patExt);
    SplitAtLastDot(name, nameBase, nameExt);
    return MatchPart(patBase, nameBase) && MatchPart(patExt, nameExt);
}
