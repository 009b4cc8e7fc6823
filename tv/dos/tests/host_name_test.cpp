// Names between the program (code page 437) and the host (UTF-8), and the DOS
// services that take and hand out names.
#include "tv/dos/host_name.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include "temp_tree.h"
#include "tv/dos/environment.h"
#include "tv/dos/errors.h"
#include "tv/dos/files.h"
#include "tv/dos/find.h"
#include "tv/dos/path.h"

namespace {

TEST(HostName, TypedNamesAndTheirHostForm) {
    struct Case {
        const char* program;  // code page 437 bytes
        const char* host;     // UTF-8
    } cases[] = {
        {"login.DLG", "login.DLG"},
        {"l\x94gin", "l\xC3\xB6gin"},            // o umlaut
        {"d\x8Br/\x84", "d\xC3\xAFr/\xC3\xA4"},  // i umlaut, a umlaut
        {" \x81"
         "ber x\x94 ",
         " \xC3\xBC"
         "ber x\xC3\xB6 "},                                        // blanks at both ends
        {"\xE1\xE0\xE3", "\xC3\x9F\xCE\xB1\xCF\x80"},              // sharp s, alpha, pi
        {"\xC9\xCD\xBB", "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97"},  // box corners
        {"\xFF", "\xC2\xA0"},                                      // no-break space
        {"\x01", "\xE2\x98\xBA"},                                  // the smiling face
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(HostName(c.program), c.host);
        EXPECT_EQ(ProgramName(c.host), c.program);
        EXPECT_EQ(DisplayName(c.program), c.program);
    }
}

TEST(HostName, HostNamesWithoutACodePageFormComeBackByteForByte) {
    struct Case {
        const char* host;
        const char* shown;
    } cases[] = {
        {"bad\xFF.DLG", "bad?.DLG"},                 // not UTF-8
        {"\xE6\x97\xA5\xE6\x9C\xAC.DLG", "??.DLG"},  // two characters the code page lacks
        {"\xE2\x82\xAC", "?"},                       // euro sign
        {"cut\xE2\x82", "cut??"},                    // a sequence cut off: each byte
        {"a\xFF\xE6\x97\xA5"
         "b",
         "a??b"},                       // both kinds in one run
        {"\xC0\xAF", "??"},             // overlong slash stays two bytes
        {"\xED\xA0\x80", "???"},        // a surrogate
        {"\xCE\xB2", "?"},              // beta: a look-alike, not the sharp s
        {"\xE2\x86\x92", "?"},          // the arrow whose byte marks host bytes
        {"tab\t", "tab?"},              // a control character
        {"\xF0\x9F\x98\x80 x", "? x"},  // four bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const std::string program = ProgramName(c.host);
        EXPECT_EQ(HostName(program), c.host);
        EXPECT_EQ(DisplayName(program), c.shown);
        // Marked bytes are never separators, dots or wildcards.
        for (char special : std::string("/.*?"))
            EXPECT_EQ(std::count(program.begin(), program.end(), special),
                      std::count(c.host, c.host + std::strlen(c.host), special));
    }
}

TEST(HostName, EveryHostNameComesBack) {
    std::mt19937 random(22);
    std::uniform_int_distribution<int> byte(1, 255), length(0, 12);
    for (int round = 0; round < 20000; ++round) {
        std::string host;
        for (int n = length(random); n > 0; --n) host += char(byte(random));
        ASSERT_EQ(HostName(ProgramName(host)), host) << round;
    }
}

TEST(HostName, AMarkAtTheEndStandsForNothing) {
    EXPECT_EQ(HostName(std::string("ab") + HostByteMark), "ab");
    EXPECT_EQ(DisplayName(std::string("ab") + HostByteMark), "ab");
}

std::string ReadAll(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The services take program-held names and hand out program-held names.
TEST(HostName, ServicesUseTheHostForm) {
    TempTree tree;
    tree.Dir("d\xC3\xAFr");                           // dïr
    tree.File("d\xC3\xAFr/l\xC3\xB6gin.DLG", "old");  // lögin.DLG
    tree.File("d\xC3\xAFr/bad\xFF.DLG", "bad");
    const std::string dir = ProgramName(tree.Root()) + "d\x8Br/";

    SearchRec s;
    ASSERT_EQ(FindFirst(dir + "*.DLG", 0, s), dosOk);
    std::vector<std::string> names{s.Name};
    while (FindNext(s) == dosOk) names.push_back(s.Name);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(DisplayName(names[0]), "bad?.DLG");
    EXPECT_EQ(names[1], "l\x94gin.DLG");

    EXPECT_TRUE(FileExists(dir + "l\x94gin.DLG"));
    EXPECT_TRUE(FileExists(dir + names[0]));
    EXPECT_EQ(Rename(dir + "l\x94gin.DLG", dir + "l\x94gin.BKP"), dosOk);
    EXPECT_EQ(ReadAll(tree.Path("d\xC3\xAFr/l\xC3\xB6gin.BKP")), "old");
    EXPECT_EQ(Rename(dir + names[0], dir + "\x84"), dosOk);
    EXPECT_EQ(ReadAll(tree.Path("d\xC3\xAFr/\xC3\xA4")), "bad");
    EXPECT_EQ(Erase(dir + "\x84"), dosOk);
    EXPECT_FALSE(FileExists(dir + "\x84"));

    {
        ScopedCwd cwd(tree.Path("d\xC3\xAFr"));
        EXPECT_EQ(CurrentDir(), dir);
    }
    const std::string oldHome = GetEnv("HOME");
    setenv("HOME", tree.Path("d\xC3\xAFr").c_str(), 1);
    EXPECT_EQ(ExpandHome("~/x"), ProgramName(tree.Root()) + "d\x8Br/x");
    setenv("HOME", HostName(oldHome).c_str(), 1);
}

}  // namespace
