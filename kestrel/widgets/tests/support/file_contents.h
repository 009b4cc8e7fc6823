// Whole files as byte strings, for tests that compare what a program wrote.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

// The bytes of the file; empty when it cannot be read.
inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Creates or replaces the file with exactly these bytes.
inline void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}
