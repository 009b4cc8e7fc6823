/*
 * Converts file names between the program's code page 437 form and the host's UTF-8 without loss.
 * ProgramName marks each host byte it cannot express, and HostName drops the markers and restores
 * the bytes. DisplayName makes text for the screen only, which cannot be turned back into the
 * name.
 */
#include "tv/dos/host_name.h"

#include "tv/cp437.h"
#include "tv/utf8.h"

namespace {

void MarkBytes(std::string& out, std::string_view bytes) {
    for (char b : bytes) {
        out += HostByteMark;
        out += b;
    }
}

// The code page byte that stands for exactly this character, or -1. Look-alikes
// the keyboard maps (beta for sharp s) have none here: the name would come
// back as another name.
int ExactCp437(char32_t cp) {
    const int b = UnicodeToCp437(cp);
    // Control characters in a host name have no byte here and end up marked. A bare line feed
    // would come back from HostName as the glyph U+25D9.
    if (b <= 0 || b == uint8_t(HostByteMark) || Cp437ToUnicode(uint8_t(b)) != cp) {
        return -1;
    }
    return b;
}

}  // namespace

std::string HostName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] != HostByteMark) {
            AppendCp437AsUtf8(out, uint8_t(name[i]));
        } else if (i + 1 < name.size()) {
            out += name[++i];
        }
    }
    return out;
}

std::string ProgramName(std::string_view hostName) {
    std::string out;
    out.reserve(hostName.size());
    std::size_t i = 0;
    while (i < hostName.size()) {
        const std::size_t start = i;
        char32_t cp = 0;
        if (!DecodeUtf8(hostName, i, cp)) {
            MarkBytes(out, hostName.substr(start, 1));
            i = start + 1;
            continue;
        }
        const int b = ExactCp437(cp);
        if (b < 0) {
            // The whole character is marked, byte by byte: the euro sign E2 82 AC becomes 1A E2 1A
            // 82 1A AC.
            MarkBytes(out, hostName.substr(start, i - start));
        } else {
            out += char(b);
        }
    }
    return out;
}

std::string DisplayName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    std::size_t i = 0;
    while (i < name.size()) {
        if (name[i] != HostByteMark) {
            out += name[i++];
            continue;
        }
        // The bytes of one character have markers between them, so they are collected first and
        // decoded together.
        std::string run;
        while (i < name.size() && name[i] == HostByteMark) {
            if (i + 1 < name.size()) {
                run += name[i + 1];
            }
            i += 2;
        }
        for (std::size_t j = 0; j < run.size();) {
            char32_t cp = 0;
            // A failed decode leaves j where it was; without this step the loop would not end.
            if (!DecodeUtf8(run, j, cp)) {
                ++j;
            }
            out += '?';
        }
    }
    return out;
}
