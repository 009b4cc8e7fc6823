// A small file system of its own for tests that need a full disk: a tmpfs of
// a few hundred KB mounted on a new directory, unmounted and removed when the
// object goes (also when the test fails). Mounting needs the super-user;
// where it cannot be made, Why says so and the test skips.
#pragma once

#include <string>

namespace kf::test {

class TSmallDisk {
public:
    explicit TSmallDisk(int kilobytes = 256);
    ~TSmallDisk();
    TSmallDisk(const TSmallDisk&) = delete;
    TSmallDisk& operator=(const TSmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }
    // The mount point, "/"-terminated.
    const std::string& Root() const { return root_; }
    // Fills what room is left with a file of that name; true when the disk
    // is then full (a write of one more byte fails).
    bool Fill(const std::string& fillerName = ".filler") const;

private:
    std::string root_, why_;
    bool mounted_ = false;
};

}  // namespace kf::test
