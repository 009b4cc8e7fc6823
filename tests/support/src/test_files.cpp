#include "kf/test_files.h"

#include <fstream>

namespace kf::test {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    char chunk[4096];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        bytes.append(chunk, size_t(in.gcount()));
    return bytes;
}

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path) {
    std::string bytes = ReadFile(path);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace kf::test
