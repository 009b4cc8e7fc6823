// The shortcut letter of a control text: the character after the first "~".
#pragma once

#include <cstdint>
#include <string_view>

// The upper-case shortcut character of s, or 0 when s has none.
char HotKey(std::string_view s);

// True when a key event selects the shortcut c: Alt+c always, the plain
// character c (either case) only when plainAllowed (a dialog's post-process
// phase, or the control has the focus).
bool MatchesHotKey(char c, uint16_t keyCode, uint8_t charCode, bool plainAllowed);

// Upper case of an ASCII letter; every other byte unchanged.
char UpCase(char c);
