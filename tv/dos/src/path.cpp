/*
 * Takes file names apart and makes them absolute, working on the text of the name alone; the host
 * is asked only for the current directory and HOME. FExpand builds on CurrentDir and treats "~" as
 * a common name, so ExpandHome has to come first where "~" should mean the home directory.
 */
#include "tv/dos/path.h"

#include "tv/dos/environment.h"
#include "tv/dos/host_name.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

// "/a/b.tar.gz" gives "/a/", "b.tar" and ".gz"; joined, the parts are the path again. dir must not
// be the same string as path, which is read again after dir is set.
void FSplit(const std::string& path, std::string& dir, std::string& name, std::string& ext) {
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    dir = path.substr(0, nameStart);
    const std::string base = path.substr(nameStart);
    std::size_t dot = base.rfind('.');
    // Position 0 covers ".profile" and "."; the last dot of ".." is at 1, hence its own test.
    if (dot == std::string::npos || dot == 0 || base == "..") {
        name = base;
        ext.clear();
    } else {
        name = base.substr(0, dot);
        ext = base.substr(dot);
    }
}

std::string WithTrailingSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir;
}

std::string ExpandHome(const std::string& name) {
    if (name.empty() || name[0] != '~' || (name.size() > 1 && name[1] != '/'))
        return name;
    const std::string home = GetEnv("HOME");
    if (home.empty())
        return name;
    return home + name.substr(1);
}

std::string CurrentDir() {
    std::vector<char> buf(256);
    for (;;) {
        if (getcwd(buf.data(), buf.size()) != nullptr) {
            break;
        }
        // ERANGE means the buffer was too small; it is doubled until the size passes 1 MiB.
        if (errno != ERANGE || buf.size() > (1u << 20)) {
            return "/";  // the current directory is gone: the root is the only sure place
        }
        buf.resize(buf.size() * 2);
    }
    return WithTrailingSlash(ProgramName(buf.data()));
}

std::string FExpand(const std::string& path) {
    const std::string full = (!path.empty() && path[0] == '/') ? path : CurrentDir() + path;
    std::vector<std::string> parts;
    std::size_t pos = 0;
    while (pos <= full.size()) {
        std::size_t next = full.find('/', pos);
        if (next == std::string::npos) {
            next = full.size();
        }
        const std::string part = full.substr(pos, next - pos);
        // Drops the component before it: "/a/./b//../c/" leaves a and c, giving "/a/c/". With
        // nothing left to drop, the root stays the root.
        if (part == "..") {
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        pos = next + 1;
    }
    std::string result;
    for (const std::string& part : parts) {
        result += '/';
        result += part;
    }
    if (result.empty() || full.back() == '/') {
        result += '/';
    }
    return result;
}
