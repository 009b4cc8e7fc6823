/*
 * Makes a size-limited tmpfs on a fresh directory under /tmp, fills it on request and takes both
 * away again. The constructor reports failure through why_ and mounted_ instead of throwing, and
 * Fill refuses to write unless the mount succeeded. The destructor goes by root_ and mounted_ to
 * undo just the steps that were done.
 */
#include "kf/small_disk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace kf::test {

TSmallDisk::TSmallDisk(int kilobytes) {
    std::string tmpl = "/tmp/kf-small-disk-XXXXXX";
    if (mkdtemp(tmpl.data()) == nullptr) {
        why_ = std::string("no directory to mount on: ") + std::strerror(errno);
        return;
    }
    // Set before the mount is tried, so that the destructor removes the directory even when
    // mounting fails.
    root_ = tmpl + "/";
    const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0777";
    if (mount("tmpfs", tmpl.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        why_ = std::string("a small tmpfs cannot be mounted here (") + std::strerror(errno) +
               "); mounting needs the super-user";
        return;
    }
    mounted_ = true;
}

TSmallDisk::~TSmallDisk() {
    if (root_.empty())
        return;
    const std::string dir = root_.substr(0, root_.size() - 1);
    if (mounted_ && umount2(dir.c_str(), 0) != 0)
        umount2(dir.c_str(), MNT_DETACH);  // still busy: detached, gone once released
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

bool TSmallDisk::Fill(const std::string& fillerName) const {
    if (!mounted_)
        return false;
    const std::string path = root_ + fillerName;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    std::vector<char> block(4096, 'f');
    // A full disk halves the block, 4096, 2048 and so on down to 1, and the loop ends when the
    // size reaches 0.
    for (std::size_t size = block.size(); size > 0;) {
        const ssize_t n = write(fd, block.data(), size);
        if (n < 0 && errno == ENOSPC)
            size /= 2;  // fill the last block's rest too
        else if (n < 0)
            break;
    }
    const bool full = write(fd, "x", 1) < 0 && errno == ENOSPC;
    close(fd);
    return full;
}

}  // namespace kf::test
