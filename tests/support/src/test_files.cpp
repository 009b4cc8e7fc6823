#include "kf/test_files.h"

#include <fstream>

namespace kf::test {

std::string ReadFile(const std::filesystem::path& path) {
    // In one read: whole programs are compared, and a sanitizer build takes
    // seconds for them a byte at a time.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? std::streamoff(in.tellg()) : -1;
    if (size < 0)
        return {};
    std::string bytes(static_cast<size_t>(size), '\0');
    in.seekg(0);
    in.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(size_t(in.gcount()));
    return bytes;
}

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path) {
    std::string bytes = ReadFile(path);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace kf::test
