#include "tv/dos/replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>
#include <vector>

#include "tv/dos/errors.h"
#include "tv/dos/host_name.h"

namespace {

// Host names from here on.

int ErrorOf(int err) {
    switch (err) {
        case ENOSPC:
        case EDQUOT:
        case EIO:
        case EFBIG:
            return dosWriteFault;
        default:
            return DosErrorFromErrno(err);
    }
}

std::string DirOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a name stands for: symbolic links followed (a dangling one to the
// name it points to). False when the links go round.
bool FollowLinks(std::string& path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        std::vector<char> buf(std::size_t(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
        const ssize_t n = readlink(path.c_str(), buf.data(), buf.size());
        if (n < 0 || std::size_t(n) >= buf.size())
            return false;
        const std::string link(buf.data(), std::size_t(n));
        path = !link.empty() && link[0] == '/' ? link : DirOf(path) + link;
    }
    return false;
}

// A name of the form ".kf-XXXXXX" in dir that no entry has; the file is
// created (mode 0600) and its descriptor returned, or -1 with errno.
int CreateUnique(const std::string& dir, std::string& name) {
    std::string tmpl = dir + ".kf-XXXXXX";
    const int fd = mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd >= 0)
        name = tmpl;
    return fd;
}

// A free name in dir for a hard link.
std::string FreeName(const std::string& dir) {
    static std::mt19937 random{std::random_device{}()};
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<int> pick(0, sizeof letters - 2);
    std::string name = dir + ".kf-";
    for (int i = 0; i < 8; ++i) name += letters[pick(random)];
    return name;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

// A complete copy of from under a new name in dir, flushed; "" when it could
// not be made (nothing is left behind then).
std::string CopyBeside(const std::string& from, const std::string& dir, uint32_t mode) {
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return {};
    std::string name;
    const int out = CreateUnique(dir, name);
    bool ok = out >= 0 && fchmod(out, mode_t(mode)) == 0;
    char buf[64 * 1024];
    while (ok) {
        const ssize_t n = read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = WriteAll(out, buf, std::size_t(n));
    }
    ok = ok && fsync(out) == 0;
    close(in);
    if (out >= 0 && close(out) != 0)
        ok = false;
    if (!ok && !name.empty())
        unlink(name.c_str());
    return ok ? name : std::string();
}

bool SameHostFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    return a == b || (stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 &&
                      sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino);
}

void FlushDirectory(const std::string& dir) {
    const int fd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);  // best effort: the rename is done either way
        close(fd);
    }
}

}  // namespace

TReplacement::TReplacement(std::string target, std::string backup)
    : target_(std::move(target)), backup_(std::move(backup)) {}

TReplacement::~TReplacement() {
    Abandon();
}

int TReplacement::Create() {
    Abandon();
    hostError_ = 0;
    const auto refused = [this](int err, int dosError) {
        hostError_ = err;
        return dosError;
    };
    if (FileNameTooLong(target_))
        return refused(ENAMETOOLONG, dosNameTooLong);
    if (target_.empty())
        return refused(ENOENT, dosFileNotFound);
    hostTarget_ = HostName(target_);
    if (!FollowLinks(hostTarget_))
        return refused(ELOOP, dosPathNotFound);
    struct stat st {};
    hadTarget_ = stat(hostTarget_.c_str(), &st) == 0;
    if (hadTarget_ && S_ISDIR(st.st_mode))
        return refused(EISDIR, dosAccessDenied);
    if (hadTarget_ && !S_ISREG(st.st_mode)) {
        inPlace_ = true;  // a device or a pipe cannot be replaced, only written
        newName_ = target_;
        return dosOk;
    }
    inPlace_ = false;
    if (hadTarget_) {
        mode_ = st.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode_ = 0666 & ~mask;
    }
    if (Fails(TReplaceStep::Create)) {
        hostError_ = ENOSPC;
        return dosWriteFault;
    }
    std::string hostNew;
    const int fd = CreateUnique(DirOf(hostTarget_), hostNew);
    if (fd < 0) {
        const int err = hostError_ = errno;
        struct stat dir {};
        const std::string d = DirOf(hostTarget_);
        return err == ENOENT && stat(d.empty() ? "." : d.c_str(), &dir) != 0 ? dosPathNotFound
                                                                             : ErrorOf(err);
    }
    // The old file's owner and group where we may give them (the super-user
    // saving another user's file); otherwise the new file is ours.
    if (hadTarget_ && fchown(fd, st.st_uid, st.st_gid) != 0) {
    }
    const bool moded = fchmod(fd, mode_t(mode_)) == 0;
    close(fd);
    hostNew_ = hostNew;
    newName_ = ProgramName(hostNew);
    pending_ = true;
    if (!moded) {
        hostError_ = EPERM;
        Abandon();
        return dosAccessDenied;
    }
    return dosOk;
}

int TReplacement::Commit() {
    hostError_ = 0;
    if (inPlace_)
        return dosOk;
    if (!pending_)
        return dosFileNotFound;
    const int fd = open(hostNew_.c_str(), O_RDONLY | O_CLOEXEC);
    const bool injectedFlush = fd >= 0 && Fails(TReplaceStep::Flush);
    const bool flushed = fd >= 0 && !injectedFlush && fsync(fd) == 0;
    const int flushErr = fd < 0 || !injectedFlush ? errno : EIO;
    if (fd >= 0)
        close(fd);
    if (!flushed) {
        hostError_ = flushErr;
        Abandon();
        return ErrorOf(flushErr);
    }

    // The old file is linked to a new name first and takes the backup's name
    // only after the new file has the target's: whichever step fails, the
    // target and the backup are whole files.
    std::string kept;
    const std::string hostBackup = backup_.empty() ? std::string() : HostName(backup_);
    if (hadTarget_ && !hostBackup.empty() && !SameHostFile(hostBackup, hostTarget_) &&
        !Fails(TReplaceStep::Backup)) {
        const std::string dir = DirOf(hostBackup);
        for (int tries = 0; tries < 8 && kept.empty(); ++tries) {
            const std::string name = FreeName(dir);
            if (link(hostTarget_.c_str(), name.c_str()) == 0)
                kept = name;
            else if (errno != EEXIST)
                break;
        }
        if (kept.empty())
            kept = CopyBeside(hostTarget_, dir, mode_);
    }
    const bool injected = Fails(TReplaceStep::Replace);
    if (injected || rename(hostNew_.c_str(), hostTarget_.c_str()) != 0) {
        const int err = hostError_ = injected ? EIO : errno;
        if (!kept.empty())
            unlink(kept.c_str());
        Abandon();
        return ErrorOf(err);
    }
    pending_ = false;
    if (!kept.empty() && rename(kept.c_str(), hostBackup.c_str()) != 0)
        unlink(kept.c_str());  // the backup stays as it was
    FlushDirectory(DirOf(hostTarget_));
    if (!kept.empty() && DirOf(hostBackup) != DirOf(hostTarget_))
        FlushDirectory(DirOf(hostBackup));
    return dosOk;
}

void TReplacement::Abandon() {
    if (pending_)
        unlink(hostNew_.c_str());
    pending_ = false;
}

int WriteReplacing(const std::string& target, const std::string& backup,
                   const std::function<bool(const std::string& newName)>& write, int* hostError) {
    TReplacement replacement(target, backup);
    int rc = replacement.Create();
    if (rc == dosOk) {
        if (!write(replacement.NewName()))
            return dosWriteFault;  // the replacement removes its new file
        rc = replacement.Commit();
    }
    if (hostError != nullptr)
        *hostError = replacement.HostError();
    return rc;
}
