// File names on the host: '/' separates directories, there are no drives and
// the root is "/".
#pragma once

#include <string>

// Splits a name into its directory (up to and including the last '/'), its base
// name and its extension (from the last '.' of the base name on, dot included).
// A dot that starts the base name belongs to the name: ".profile" has no
// extension, and neither have "." and "..".
void FSplit(const std::string& path, std::string& dir, std::string& name, std::string& ext);

// The absolute, normalised form of a name: relative names are taken from the
// current directory; empty, "." and ".." components and repeated slashes are
// resolved lexically (links are not followed); ".." of the root is the root.
// A trailing '/' is kept so that a directory stays recognisable as one.
// The result is never shortened; callers check it with FileNameTooLong.
std::string FExpand(const std::string& path);

// dir with a '/' at its end, added when it has none ("" becomes "/").
std::string WithTrailingSlash(std::string dir);

// A name that begins with "~" alone or with "~/" means the home directory:
// that "~" is replaced by HOME. Other names ("~user/x", "a/~"), and every
// name while HOME is unset or empty, are returned as they are.
std::string ExpandHome(const std::string& name);

// The current directory, "/"-terminated ("/" for the root).
std::string CurrentDir();
