// DOS-style wildcard matching of file names, without regard to case.
#pragma once

#include <string>

// True when the name has a '*' or a '?'.
bool HasWildcards(const std::string& pattern);

// Matches a file name (no directory) against a pattern:
// - '*' matches any run of characters, '?' one character or, at the end of
//   a part, none (so "A?.TXT" matches "A.TXT");
// - a pattern with a '.' is matched part by part: its base name against the
//   name's base name and its extension against the name's extension (both
//   split at the last '.'; a name without a dot has an empty extension), so
//   "*.*" matches every name, "*." only names without an extension and
//   "*.DLG" both "old.dlg" and "a.b.DLG";
// - a pattern without a '.' is matched against the whole name, so "*" matches
//   every name;
// - letters compare without regard to case (ASCII).
bool MatchesWildcard(const std::string& pattern, const std::string& name);
