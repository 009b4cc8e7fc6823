// Golden byte files written as hexadecimal text: two hex digits a byte,
// separated by blanks or line ends; "#" starts a comment that runs to the end
// of the line.
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<uint8_t> ReadHexFile(const std::string& path) {
    std::ifstream in(path);
    std::vector<uint8_t> bytes;
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string w;
        while (words >> w) bytes.push_back(uint8_t(std::stoul(w, nullptr, 16)));
    }
    return bytes;
}

// The bytes as hex, sixteen a line: for messages that compare byte strings.
inline std::string Hex(const std::vector<uint8_t>& b) {
    std::string s;
    char buf[4];
    for (size_t i = 0; i < b.size(); ++i) {
        std::snprintf(buf, sizeof buf, "%02X", b[i]);
        s += buf;
        s += (i % 16 == 15) ? '\n' : ' ';
    }
    return s;
}
