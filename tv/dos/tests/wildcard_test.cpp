/*
 * Checks the wildcard functions against a table of pattern and name pairs and on a pattern made to
 * be slow. Each table row prints its pattern and name on failure, as the rows share one EXPECT_EQ.
 */
#include "tv/dos/wildcard.h"

#include <gtest/gtest.h>

namespace {

struct MatchCase {
    const char* pattern;
    const char* name;
    bool matches;
};

TEST(Wildcard, MatchesTheDosWayWithoutRegardToCase) {
    const MatchCase cases[] = {
        {"*.DLG", "old.dlg", true},
        {"*.DLG", "OLD.DLG", true},
        {"*.dlg", "Old.Dlg", true},
        {"*.DLG", "old.dlgx", false},
        {"*.DLG", "a.b.dlg", true},
        {"*.DLG", "dlg", false},
        {"*.*", "README", true},
        {"*.*", "a.txt", true},
        {"*.", "README", true},
        {"*.", "a.txt", false},
        {"*", "a.txt", true},
        {"*", "anything at all", true},
        {"A?.TXT", "AB.TXT", true},
        {"A?.TXT", "A.TXT", true},
        {"A?.TXT", "ABC.TXT", false},
        {"?", "", true},
        {"T??T.*", "test.c", true},
        {"T??T.*", "tet.c", false},
        {"*X*", "abxcd", true},
        {"*X*", "abcd", false},
        {"exact.txt", "EXACT.TXT", true},
    };
    for (const MatchCase& c : cases) {
        EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
    }
}

TEST(Wildcard, ManyStarsStayFast) {
    // A backtracking matcher would take exponential time here.
    const std::string pattern = std::string(60, '*') + "b";
    // The name holds no b, so a matcher that tries every way to share 250 characters among 60
    // stars would try them all before failing.
    EXPECT_FALSE(MatchesWildcard(pattern, std::string(250, 'a')));
    EXPECT_TRUE(HasWildcards("a*"));
    EXPECT_TRUE(HasWildcards("a?"));
    EXPECT_FALSE(HasWildcards("a.b"));
}

}  // namespace
