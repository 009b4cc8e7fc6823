// Whole files for the tests: golden files, test data, what a program wrote.
// Returns values; the caller owns them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kf::test {

// The bytes of the file at path, unchanged; empty when it cannot be read, so
// that a comparison with what was expected fails and shows it.
std::string ReadFile(const std::filesystem::path& path);
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path);

}  // namespace kf::test
