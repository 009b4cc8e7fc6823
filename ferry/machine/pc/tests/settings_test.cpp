/*
 * Checks how environment-style settings are parsed into a Settings value or a SettingsError. Parse
 * replaces the process environment with a map, so the tests neither read nor change real
 * variables. The cases cover defaults, accepted values up to their limits, and the form of the
 * error messages.
 */
#include "machine/settings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace machine {
namespace {

// A name missing from the map gives a null pointer, as getenv does, which keeps unset apart from
// set but empty. The returned pointers belong to the map and stay valid during the call.
std::variant<Settings, SettingsError> Parse(const std::map<std::string, std::string>& env) {
    return ParseSettings([&](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    });
}

TEST(Settings, Defaults) {
    auto parsed = Parse({});
    ASSERT_TRUE(std::holds_alternative<Settings>(parsed));
    const auto& s = std::get<Settings>(parsed);
    EXPECT_TRUE(s.xms_installed);
    EXPECT_EQ(s.xms_kb, 16384u);
    EXPECT_EQ(s.xms_handles, 32u);
    EXPECT_FALSE(s.a20_on);
    EXPECT_FALSE(s.dos_version_fails);
    EXPECT_EQ(s.codepage, OutputCodepage::kUtf8);
    EXPECT_EQ(s.screen_file, "");
    EXPECT_EQ(s.screen_dump_file, "");
}

// 65535 is the highest size accepted, as 65536 is refused below, and zero handles is a valid
// setting. Each value differs from its default, so a setting that was ignored would show.
TEST(Settings, GoodValues) {
    auto parsed = Parse({{"FERRY_XMS", "0"},
                         {"FERRY_XMS_KB", "65535"},
                         {"FERRY_XMS_HANDLES", "0"},
                         {"FERRY_A20", "1"},
                         {"FERRY_DOS_FAIL", "1"},
                         {"FERRY_CODEPAGE", "866"},
                         {"FERRY_SCREEN", "in.scr"},
                         {"FERRY_SCREEN_DUMP", "out.scr"}});
    ASSERT_TRUE(std::holds_alternative<Settings>(parsed));
    const auto& s = std::get<Settings>(parsed);
    EXPECT_FALSE(s.xms_installed);
    EXPECT_EQ(s.xms_kb, 65535u);
    EXPECT_EQ(s.xms_handles, 0u);
    EXPECT_TRUE(s.a20_on);
    EXPECT_TRUE(s.dos_version_fails);
    EXPECT_EQ(s.codepage, OutputCodepage::kCp866);
    EXPECT_EQ(s.screen_file, "in.scr");
    EXPECT_EQ(s.screen_dump_file, "out.scr");
    EXPECT_EQ(std::get<Settings>(Parse({{"FERRY_CODEPAGE", "UTF-8"}})).codepage,
              OutputCodepage::kUtf8);
    EXPECT_EQ(std::get<Settings>(Parse({{"FERRY_XMS_KB", ""}})).xms_kb, 16384u);  // empty: unset
}

// The numbers go one past the limit (65536, 256), below zero, and far beyond 32 bits. "12k", " 3"
// and "10" start with or contain a valid value, so they show that the whole text must match.
TEST(Settings, BadValuesNameTheSetting) {
    struct Case {
        const char* name;
        const char* value;
    } cases[] = {{"FERRY_XMS", "2"},           {"FERRY_XMS", "yes"},
                 {"FERRY_XMS_KB", "65536"},    {"FERRY_XMS_KB", "-1"},
                 {"FERRY_XMS_KB", "12k"},      {"FERRY_XMS_KB", "99999999999999"},
                 {"FERRY_XMS_HANDLES", "256"}, {"FERRY_XMS_HANDLES", " 3"},
                 {"FERRY_A20", "on"},          {"FERRY_DOS_FAIL", "10"},
                 {"FERRY_CODEPAGE", "437"}};
    for (const auto& c : cases) {
        auto parsed = Parse({{c.name, c.value}});
        ASSERT_TRUE(std::holds_alternative<SettingsError>(parsed)) << c.name << "=" << c.value;
        const std::string& message = std::get<SettingsError>(parsed).message;
        EXPECT_EQ(message.rfind(std::string(c.name) + ":", 0), 0u) << message;
        // The message must stay on one line.
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

// An escape sequence echoed from the value would act on the terminal that shows the message, and a
// newline would split it.
TEST(Settings, ControlCharactersInABadValueAreNotEchoed) {
    auto parsed = Parse({{"FERRY_A20", "\x1b[2J\n"}});
    // The reference points into parsed, so parsed must outlive it. std::get throws if the value
    // was accepted.
    const std::string& message = std::get<SettingsError>(parsed).message;
    EXPECT_EQ(message.find('\x1b'), std::string::npos);
    EXPECT_EQ(message.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace machine
