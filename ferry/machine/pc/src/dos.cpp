/*
 * Serves the program's INT 21h calls with POSIX calls on one host directory. Int21 picks the
 * service from AH, and each service takes its arguments from the registers and emulated memory and
 * leaves its result there. File services share the handle table: Create and Open fill a slot,
 * Read, Write and Seek use and move the position kept in it, and Close empties it. A directory
 * search keeps its state in the program's transfer area instead, so FindFirst must have filled
 * that area before FindNext continues from it. ReadKey may hold back the second half of an
 * extended key for the next call.
 */
#include "machine/dos.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <vector>

#include "machine/codepage866.h"

namespace machine {
namespace {

// Scan limit for the zero-terminated strings at DS:DX: at most 127 name bytes, with the zero as
// the 128th.
constexpr size_t kMaxNameBytes = 128;
constexpr uint32_t kPositionLimit = 0x80000000u;  // positions from here on are "below 0"
// The search index is stored in 16 bits, so the index after the last entry must still fit.
constexpr size_t kMaxDirectoryEntries = 0xFFFF;
constexpr uint8_t kCtrl2ScanCode = 0x03;

// Search state kept in the reserved bytes at the start of the DTA block.
constexpr uint32_t kDtaDrive = 0x00;
constexpr uint32_t kDtaPattern = 0x01;  // 11 bytes, blank-padded name and extension
constexpr uint32_t kDtaMask = 0x0C;
// Two bytes: the place in the sorted directory listing where FindNext resumes.
constexpr uint32_t kDtaNextIndex = 0x0D;
constexpr uint32_t kDtaAttribute = 0x15;
constexpr uint32_t kDtaTime = 0x16;
constexpr uint32_t kDtaDate = 0x18;
constexpr uint32_t kDtaSize = 0x1A;
constexpr uint32_t kDtaName = 0x1E;

constexpr uint8_t kAttrReadOnly = 0x01;
constexpr uint8_t kAttrHidden = 0x02;
constexpr uint8_t kAttrSystem = 0x04;
constexpr uint8_t kAttrVolume = 0x08;
constexpr uint8_t kAttrDirectory = 0x10;
constexpr uint8_t kAttrArchive = 0x20;

void Succeed(Registers& regs) {
    regs.carry = false;
}
void Fail(Registers& regs, uint16_t code) {
    regs.carry = true;
    regs.ax = code;
}

// The caller supplies the code for ENOENT, because a missing name means something else when
// creating a file than when opening one.
uint16_t ErrorOf(int err, uint16_t not_found) {
    switch (err) {
        case ENOENT:
            return not_found;
        case ENOTDIR:
        case ENAMETOOLONG:
            return dos_error::kPathNotFound;
        case EMFILE:
        case ENFILE:
            return dos_error::kTooManyOpenFiles;
        default:
            return dos_error::kAccessDenied;  // EACCES, EPERM, EISDIR, ELOOP, EROFS ...
    }
}

bool IsBadNameByte(uint8_t b) {
    return b < 0x20 || b == '/' || b == '\\' || b == ':' || b == '*' || b == '?' || b == '"' ||
           b == '<' || b == '>' || b == '|';
}

// A DOS name or pattern as the 11 bytes of a directory entry: name and
// extension, blank padded; '*' fills the rest of its field with '?'.
std::optional<std::array<uint8_t, 11>> ToFcbName(std::string_view name, bool wildcards) {
    // Example: the pattern A*.TXT becomes A, seven question marks and TXT; the name A.TXT becomes
    // A, seven blanks and TXT.
    std::array<uint8_t, 11> fcb;
    fcb.fill(' ');
    size_t dot = name.find('.');
    std::string_view base = name.substr(0, dot);
    // A name without a dot gets a blank extension, so the pattern * matches only names without an
    // extension, while *.* matches those with one too.
    std::string_view ext =
        dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3)
        return std::nullopt;
    // Only the first dot separates the fields; a second one has no place in the 11 bytes.
    if (ext.find('.') != std::string_view::npos)
        return std::nullopt;
    auto fill = [&](std::string_view part, size_t at, size_t width) {
        for (size_t i = 0; i < part.size(); ++i) {
            uint8_t b = uint8_t(part[i]);
            if (wildcards && b == '*') {
                // Whatever follows the star in the same field is ignored.
                for (size_t k = i; k < width; ++k) fcb[at + k] = '?';
                return true;
            }
            // A blank inside a name could not be told from the padding, so it is refused. A
            // question mark passes only in a pattern.
            if (b == ' ' || (IsBadNameByte(b) && !(wildcards && b == '?')))
                return false;
            fcb[at + i] = b;
        }
        return true;
    };
    if (!fill(base, 0, 8) || !fill(ext, 8, 3))
        return std::nullopt;
    return fcb;
}

// A question mark also matches a padding blank, which is how A* finds the name A. Other bytes must
// be equal, upper and lower case included.
bool Matches(const std::array<uint8_t, 11>& pattern, const std::array<uint8_t, 11>& name) {
    for (size_t i = 0; i < 11; ++i) {
        if (pattern[i] != '?' && pattern[i] != name[i])
            return false;
    }
    return true;
}

// Packs local time into the two directory words. Example: 15 March 2024, 13:45:30 gives date (44
// << 9) | (3 << 5) | 15 = 586Fh and time (13 << 11) | (45 << 5) | 15 = 6DAFh. Seconds are halved
// to fit five bits.
void DosDateTime(time_t t, uint16_t& date, uint16_t& time_word) {
    tm parts{};
    localtime_r(&t, &parts);
    if (parts.tm_year < 80) {
        date = (1 << 5) | 1;  // 1 January 1980
        time_word = 0;
        return;
    }
    // Seven bits hold the year, so anything after 2107 is reported as 2107.
    int year = std::min(parts.tm_year - 80, 127);
    date = uint16_t((year << 9) | ((parts.tm_mon + 1) << 5) | parts.tm_mday);
    time_word = uint16_t((parts.tm_hour << 11) | (parts.tm_min << 5) | (parts.tm_sec / 2));
}

}  // namespace

Dos::Dos(Memory& memory, Console& console, DosOptions options)
    : memory_(memory), console_(console), options_(std::move(options)) {
    // The descriptor is held for the object's life, and names are resolved against it rather than
    // against the process's current directory. On failure it stays negative, which is what Ready
    // tests.
    directory_fd_ = open(options_.directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    dta_ = FarPtr{options_.psp_segment, 0x0080};
}

Dos::~Dos() {
    for (auto& f : files_) {
        if (f.fd >= 0)
            close(f.fd);
    }
    if (directory_fd_ >= 0)
        close(directory_fd_);
}

// The character, key and transfer area calls leave the carry flag as it was; the file and search
// services set or clear it through Succeed and Fail.
void Dos::Int21(Registers& regs) {
    switch (regs.ah()) {
        case 0x02: {
            char c = char(regs.dl());
            console_.Write(std::string_view(&c, 1));
            regs.set_al(regs.dl());
            break;
        }
        case 0x07:
        case 0x08:
            ReadKey(regs);
            break;
        case 0x1A:
            // Stored without a check; FindFirst and FindNext test that the block fits in memory
            // when they use it.
            dta_ = FarPtr{regs.ds, regs.dx};
            break;
        case 0x2F:
            regs.es = dta_.segment;
            regs.bx = dta_.offset;
            break;
        case 0x33:
            if (regs.al() == 0x06) {
                Version(regs);
            } else {
                // Other subfunctions of 33h answer FFh in AL and do not touch carry.
                regs.set_al(0xFF);
            }
            break;
        case 0x3C:
            Create(regs);
            break;
        case 0x3D:
            Open(regs);
            break;
        case 0x3E:
            Close(regs);
            break;
        case 0x3F:
            Read(regs);
            break;
        case 0x40:
            Write(regs);
            break;
        case 0x41:
            Delete(regs);
            break;
        case 0x42:
            Seek(regs);
            break;
        case 0x4E:
            FindFirst(regs);
            break;
        case 0x4F:
            FindNext(regs);
            break;
        default:
            Fail(regs, dos_error::kInvalidFunction);
    }
}

void Dos::Version(Registers& regs) {
    if (options_.version_call_fails) {
        Fail(regs, 0x0001);
        return;
    }
    regs.bx = 0x0005;  // BL = 5, BH = 0: version 5.00
    regs.dx = 0x0000;  // revision 0, not in ROM, not in the HMA
    Succeed(regs);
}

// Every refusal gives the path-not-found code, set once at the start. Separators and drive colons
// are among the refused bytes, so the result is always a single name inside the directory.
std::optional<std::string> Dos::HostName(const Registers& regs, uint16_t& error) const {
    error = dos_error::kPathNotFound;
    uint32_t at = FarPtr{regs.ds, regs.dx}.linear();
    std::string name;
    for (size_t i = 0;; ++i) {
        // Checked for each byte, because the string may run to the end of memory without a zero.
        if (i == kMaxNameBytes || !Memory::contains(at + i, 1))
            return std::nullopt;
        uint8_t b = memory_.read8(uint32_t(at + i));
        if (b == 0)
            break;
        if (IsBadNameByte(b))
            return std::nullopt;
        name += char(b);
    }
    // These two name directories, not files, and consist of bytes the check above lets through.
    if (name.empty() || name == "." || name == "..")
        return std::nullopt;
    return cp866::ToUtf8(name);
}

// Gives the lowest free number. The slot is not reserved: the caller takes it by storing a
// descriptor there.
int Dos::FreeHandle() const {
    for (int h = kFirstFileHandle; h < kHandleCount; ++h) {
        if (files_[size_t(h)].fd < 0)
            return h;
    }
    return -1;
}

// The pointer leads into the handle table. It is null for the standard devices too, so callers
// that treat those differently must test for them first.
Dos::OpenFile* Dos::FileOf(uint16_t handle) {
    if (handle < kFirstFileHandle || handle >= kHandleCount)
        return nullptr;
    OpenFile& f = files_[handle];
    return f.fd >= 0 ? &f : nullptr;
}

// Returns a descriptor the caller must close, or -1 with the DOS code in error; error is left
// alone on success.
int Dos::OpenRegularFile(const std::string& name, int flags, unsigned mode, uint16_t& error) const {
    if (!Ready()) {
        error = dos_error::kPathNotFound;
        return -1;
    }
    // O_NONBLOCK keeps the open from waiting for the other end of a named pipe, and O_NOCTTY keeps
    // a terminal device from becoming the controlling one. Both matter because the file type is
    // known only after the open.
    int fd = openat(directory_fd_, name.c_str(),
                    flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (fd < 0) {
        // With O_CREAT a missing file is no error, so ENOENT then concerns the directory and
        // becomes path not found.
        error =
            ErrorOf(errno, (flags & O_CREAT) ? dos_error::kPathNotFound : dos_error::kFileNotFound);
        return -1;
    }
    struct stat st {};
    // The type is read from the open descriptor, so it describes exactly the file that was opened,
    // even if the name has been given to another one since.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        error = dos_error::kAccessDenied;
        return -1;
    }
    return fd;
}

void Dos::Create(Registers& regs) {
    uint16_t error;
    auto name = HostName(regs, error);
    if (!name)
        return Fail(regs, error);
    // This call makes plain files only; a volume label or directory attribute is refused before
    // anything is touched.
    if (regs.cx & (kAttrVolume | kAttrDirectory))
        return Fail(regs, dos_error::kAccessDenied);
    // The slot is found before the open, because O_TRUNC would already have emptied an existing
    // file when a full table is noticed.
    int handle = FreeHandle();
    if (handle < 0)
        return Fail(regs, dos_error::kTooManyOpenFiles);
    // A read-only attribute takes effect once the file is closed: the new file
    // gets no write permission, while this handle may still write.
    unsigned mode = (regs.cx & kAttrReadOnly) ? 0444 : 0666;
    int fd = OpenRegularFile(*name, O_RDWR | O_CREAT | O_TRUNC, mode, error);
    if (fd < 0)
        return Fail(regs, error);
    // The owner's write permission is what the read-only attribute reads
    // from: a umask without it must not make a normal file read-only.
    struct stat st {};
    if (!(regs.cx & kAttrReadOnly) && fstat(fd, &st) == 0 && !(st.st_mode & S_IWUSR))
        fchmod(fd, (st.st_mode & 07777) | S_IWUSR);
    // The handle is read/write whatever attribute CX asked for.
    files_[size_t(handle)] = OpenFile{fd, 2, 0};
    regs.ax = uint16_t(handle);
    Succeed(regs);
}

void Dos::Open(Registers& regs) {
    // Only the low three bits choose the access; the rest of AL is ignored. AL = 42h opens for
    // reading and writing.
    uint8_t access = regs.al() & 0x07;
    if (access > 2)
        return Fail(regs, dos_error::kInvalidAccessCode);
    uint16_t error;
    auto name = HostName(regs, error);
    if (!name)
        return Fail(regs, error);
    int handle = FreeHandle();
    if (handle < 0)
        return Fail(regs, dos_error::kTooManyOpenFiles);
    const int flags[3] = {O_RDONLY, O_WRONLY, O_RDWR};
    int fd = OpenRegularFile(*name, flags[access], 0, error);
    if (fd < 0)
        return Fail(regs, error);
    files_[size_t(handle)] = OpenFile{fd, access, 0};
    regs.ax = uint16_t(handle);
    Succeed(regs);
}

void Dos::Close(Registers& regs) {
    if (regs.bx < kFirstFileHandle)
        return Succeed(regs);  // the standard devices stay open
    OpenFile* f = FileOf(regs.bx);
    if (!f)
        return Fail(regs, dos_error::kInvalidHandle);
    // Resetting the slot puts its descriptor back to -1, which is what makes the handle free again
    // for FreeHandle.
    close(f->fd);
    *f = OpenFile{};
    Succeed(regs);
}

// Succeeds with the number of bytes read in AX; fewer than CX, or 0, means the end of the file was
// reached.
void Dos::Read(Registers& regs) {
    ++counts_.reads;
    uint8_t* buffer = memory_.at(FarPtr{regs.ds, regs.dx}, regs.cx);
    if (regs.bx < kFirstFileHandle)
        return Fail(regs, dos_error::kAccessDenied);
    OpenFile* f = FileOf(regs.bx);
    if (!f)
        return Fail(regs, dos_error::kInvalidHandle);
    // The buffer is tested only here, so a bad handle is reported ahead of a bad buffer.
    if (f->access == 1 || !buffer)
        return Fail(regs, dos_error::kAccessDenied);
    uint32_t done = 0;
    if (f->position < kPositionLimit) {
        // A transfer stops at the limit: at position 7FFFFFF0h with CX = 100h, at most 10h bytes
        // are read.
        uint32_t want = std::min<uint32_t>(regs.cx, kPositionLimit - f->position);
        while (done < want) {
            // pread takes the position from the table and leaves the descriptor's own offset
            // alone, so Seek never has to call the host.
            ssize_t n = pread(f->fd, buffer + done, want - done, off_t(f->position) + done);
            if (n < 0 && errno == EINTR)
                continue;
            // An error after some bytes have arrived ends the loop instead, and those bytes are
            // reported as a short read.
            if (n < 0 && done == 0)
                return Fail(regs, dos_error::kAccessDenied);
            if (n <= 0)
                break;
            done += uint32_t(n);
        }
    }
    f->position += done;
    regs.ax = uint16_t(done);
    Succeed(regs);
}

// Standard devices are handled before the table lookup, which would reject their handles.
void Dos::Write(Registers& regs) {
    ++counts_.writes;
    const uint8_t* data = memory_.at(FarPtr{regs.ds, regs.dx}, regs.cx);
    if (regs.bx < kFirstFileHandle) {
        if (!data)
            return Fail(regs, dos_error::kAccessDenied);
        // Handles 0 to 2 reach the console. 3 and 4 accept the data, drop it and still report the
        // full count.
        if (regs.bx <= 2)
            console_.Write(std::string_view(reinterpret_cast<const char*>(data), regs.cx));
        regs.ax = regs.cx;
        return Succeed(regs);
    }
    OpenFile* f = FileOf(regs.bx);
    if (!f)
        return Fail(regs, dos_error::kInvalidHandle);
    if (f->access == 0 || !data)
        return Fail(regs, dos_error::kAccessDenied);
    // Example: after a seek to 100, writing 0 bytes makes the file exactly 100 bytes long, cutting
    // it or extending it. The position does not move.
    if (regs.cx == 0) {
        // A zero-length write sets the file's end at the current position.
        if (f->position < kPositionLimit && ftruncate(f->fd, off_t(f->position)) != 0) {
            return Fail(regs, dos_error::kAccessDenied);
        }
        regs.ax = 0;
        return Succeed(regs);
    }
    uint32_t done = 0;
    if (f->position < kPositionLimit) {
        uint32_t want = std::min<uint32_t>(regs.cx, kPositionLimit - f->position);
        while (done < want) {
            ssize_t n = pwrite(f->fd, data + done, want - done, off_t(f->position) + done);
            if (n < 0 && errno == EINTR)
                continue;
            // A full disk or the file size limit is left out here, so it falls to the break below
            // and reports the bytes written so far, possibly 0, with carry clear.
            if (n < 0 && errno != ENOSPC && errno != EFBIG && done == 0) {
                return Fail(regs, dos_error::kAccessDenied);
            }
            if (n <= 0)
                break;  // disk full: a short count, not an error
            done += uint32_t(n);
        }
    }
    f->position += done;
    regs.ax = uint16_t(done);
    Succeed(regs);
}

void Dos::Delete(Registers& regs) {
    uint16_t error;
    auto name = HostName(regs, error);
    if (!name)
        return Fail(regs, error);
    if (!Ready())
        return Fail(regs, dos_error::kPathNotFound);
    struct stat st {};
    // Looks at a symbolic link itself, as unlinkat below removes the link and not its target.
    if (fstatat(directory_fd_, name->c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        return Fail(regs, ErrorOf(errno, dos_error::kFileNotFound));
    }
    // The host lets a file be removed by the directory's permissions alone, so the read-only
    // attribute has to be enforced here.
    if (S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR))) {
        return Fail(regs, dos_error::kAccessDenied);
    }
    if (unlinkat(directory_fd_, name->c_str(), 0) != 0) {
        return Fail(regs, ErrorOf(errno, dos_error::kFileNotFound));
    }
    Succeed(regs);
}

// Only moves the stored position and returns it in DX:AX. It is not compared with the file's size,
// so it may lie past the end, where a read gives 0 bytes and a write extends the file.
void Dos::Seek(Registers& regs) {
    ++counts_.seeks;
    uint8_t origin = regs.al();
    if (origin > 2)
        return Fail(regs, dos_error::kInvalidFunction);
    // Devices have no position; they report 0.
    if (regs.bx < kFirstFileHandle) {
        regs.ax = regs.dx = 0;
        return Succeed(regs);
    }
    OpenFile* f = FileOf(regs.bx);
    if (!f)
        return Fail(regs, dos_error::kInvalidHandle);
    uint32_t base = 0;
    if (origin == 1)
        base = f->position;
    if (origin == 2) {
        struct stat st {};
        if (fstat(f->fd, &st) != 0)
            return Fail(regs, dos_error::kAccessDenied);
        // Keeps a larger file's size from being cut to its low 32 bits.
        base = uint32_t(std::min<off_t>(st.st_size, 0xFFFFFFFF));
    }
    // CX:DX is a signed offset; the position wraps in 32 bits like DOS's.
    uint32_t offset = (uint32_t(regs.cx) << 16) | regs.dx;
    // Unsigned addition does the signed step: from position 10, CX:DX = FFFF:FFFEh is -2 and gives
    // 8.
    f->position = base + offset;
    regs.dx = uint16_t(f->position >> 16);
    regs.ax = uint16_t(f->position);
    Succeed(regs);
}

// Writes the pattern and mask into the transfer area and lets FindFrom read them back, so that the
// first and the later calls run the same way.
void Dos::FindFirst(Registers& regs) {
    uint32_t at = FarPtr{regs.ds, regs.dx}.linear();
    std::string pattern;
    for (size_t i = 0;; ++i) {
        if (i == kMaxNameBytes || !Memory::contains(at + i, 1)) {
            return Fail(regs, dos_error::kPathNotFound);
        }
        uint8_t b = memory_.read8(uint32_t(at + i));
        if (b == 0)
            break;
        if (b == '/' || b == '\\' || b == ':')
            return Fail(regs, dos_error::kPathNotFound);
        pattern += char(b);
    }
    auto fcb = ToFcbName(pattern, true);
    // A pattern that does not fit 8.3 can match nothing, hence no more files and not a path error.
    if (!fcb)
        return Fail(regs, dos_error::kNoMoreFiles);
    uint32_t dta = dta_.linear();
    // The block ends with the name at 1Eh and its 13 bytes, 30 + 13 = 43. It is tested before the
    // first write.
    if (!Memory::contains(dta, 43))
        return Fail(regs, dos_error::kAccessDenied);
    memory_.write8(dta + kDtaDrive, 3);  // drive C:
    for (size_t i = 0; i < 11; ++i) memory_.write8(dta + kDtaPattern + uint32_t(i), (*fcb)[i]);
    memory_.write8(dta + kDtaMask, regs.cl());
    FindFrom(regs, 0);
}

void Dos::FindNext(Registers& regs) {
    uint32_t dta = dta_.linear();
    if (!Memory::contains(dta, 43))
        return Fail(regs, dos_error::kNoMoreFiles);
    // Everything needed comes from the current transfer area, so a program can run several
    // searches by switching areas. An index past the end of the listing simply finds nothing.
    FindFrom(regs, memory_.read16(dta + kDtaNextIndex));
}

// Reads and sorts the whole directory on each call, then walks on from start_index. The index
// counts every name in the listing, including those that are skipped. The caller must have checked
// that the transfer area fits in memory.
void Dos::FindFrom(Registers& regs, uint16_t start_index) {
    uint32_t dta = dta_.linear();
    std::array<uint8_t, 11> pattern;
    for (size_t i = 0; i < 11; ++i) pattern[i] = memory_.read8(dta + kDtaPattern + uint32_t(i));
    uint8_t mask = memory_.read8(dta + kDtaMask);
    // Read-only and archive bits do not count here: 08h and 29h both ask for the label alone,
    // while 18h goes on to a normal search.
    if ((mask & ~(kAttrReadOnly | kAttrArchive)) == kAttrVolume) {
        return Fail(regs, dos_error::kNoMoreFiles);  // the host drive has no volume label
    }
    if (!Ready())
        return Fail(regs, dos_error::kPathNotFound);

    // Entries in name order, so that a search gives the same answers each run.
    std::vector<std::string> names;
    // closedir also closes the descriptor it was given, and directory_fd_ must stay open for later
    // calls.
    int fd = dup(directory_fd_);
    DIR* dir = fd >= 0 ? fdopendir(fd) : nullptr;
    if (!dir) {
        if (fd >= 0)
            close(fd);
        return Fail(regs, dos_error::kPathNotFound);
    }
    // A duplicated descriptor shares its read position with the original, so without this a second
    // search would start where the last one ended and find no entries.
    rewinddir(dir);
    while (dirent* e = readdir(dir)) {
        if (names.size() == kMaxDirectoryEntries)
            break;
        std::string n = e->d_name;
        if (n != "." && n != "..")
            names.push_back(std::move(n));
    }
    closedir(dir);
    std::sort(names.begin(), names.end());

    for (size_t index = start_index; index < names.size(); ++index) {
        // Names that code page 866 or the 8.3 form cannot express are passed over, since the
        // program could not be given them.
        auto dos_name = cp866::FromUtf8(names[index]);
        if (!dos_name)
            continue;
        auto fcb = ToFcbName(*dos_name, false);
        if (!fcb || !Matches(pattern, *fcb))
            continue;
        struct stat st {};
        if (fstatat(directory_fd_, names[index].c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        uint8_t attribute;
        if (S_ISDIR(st.st_mode)) {
            attribute = kAttrDirectory;
        } else if (S_ISREG(st.st_mode)) {
            attribute = kAttrArchive | ((st.st_mode & S_IWUSR) ? 0 : kAttrReadOnly);
        } else {
            attribute = kAttrSystem;  // links, pipes, devices: not plain DOS files
        }
        // Each of these bits must be allowed by the mask; read-only and archive never hide an
        // entry. A directory (10h) is skipped with mask 00h and reported with mask 10h.
        uint8_t special = attribute & (kAttrHidden | kAttrSystem | kAttrDirectory);
        if ((special & ~mask) != 0)
            continue;
        uint16_t date, time_word;
        DosDateTime(st.st_mtime, date, time_word);
        // Cannot overflow: the listing holds at most FFFFh names, so index + 1 is at most FFFFh.
        memory_.write16(dta + kDtaNextIndex, uint16_t(index + 1));
        memory_.write8(dta + kDtaAttribute, attribute);
        memory_.write16(dta + kDtaTime, time_word);
        memory_.write16(dta + kDtaDate, date);
        memory_.write32(dta + kDtaSize, uint32_t(std::min<off_t>(st.st_size, 0xFFFFFFFF)));
        // The longest name is 8 + 1 + 3 = 12 bytes, so the 13th is always zero. Shorter names are
        // zero filled, which wipes the previous result.
        for (uint32_t i = 0; i < 13; ++i) {
            memory_.write8(dta + kDtaName + i, i < dos_name->size() ? uint8_t((*dos_name)[i]) : 0);
        }
        regs.ax = 0;
        return Succeed(regs);
    }
    // Leaves the index at the end of the listing, so another FindNext does not repeat earlier
    // matches.
    memory_.write16(dta + kDtaNextIndex, uint16_t(std::min<size_t>(names.size(), 0xFFFF)));
    Fail(regs, dos_error::kNoMoreFiles);
}

// An extended key takes two calls: the first returns 0 and stores the scan code, the second
// returns the code without waiting for the keyboard.
void Dos::ReadKey(Registers& regs) {
    if (pending_scan_code_) {
        regs.set_al(*pending_scan_code_);
        pending_scan_code_.reset();
        return;
    }
    HostKey key = console_.ReadKey();
    if (key.end_of_input()) {
        regs.set_al(0x1A);  // end of input reads as Ctrl-Z
        return;
    }
    // A lone ESC is one byte long, so it skips this branch and reads as the plain character 1Bh.
    if (key.bytes.size() > 1 && key.bytes[0] == '\x1b') {
        // A function key: 0, then its scan code on the next call.
        static const std::pair<const char*, uint8_t> kScanCodes[] = {
            {"\x1bOP", 0x3B},   {"\x1bOQ", 0x3C},   {"\x1bOR", 0x3D},   {"\x1bOS", 0x3E},
            {"\x1b[15~", 0x3F}, {"\x1b[17~", 0x40}, {"\x1b[18~", 0x41}, {"\x1b[19~", 0x42},
            {"\x1b[20~", 0x43}, {"\x1b[21~", 0x44}, {"\x1b[A", 0x48},   {"\x1b[B", 0x50},
            {"\x1b[C", 0x4D},   {"\x1b[D", 0x4B},   {"\x1b[H", 0x47},   {"\x1b[F", 0x4F},
            {"\x1b[2~", 0x52},  {"\x1b[3~", 0x53},  {"\x1b[5~", 0x49},  {"\x1b[6~", 0x51}};
        // An unlisted sequence keeps 0, so the program reads 0 twice and no part of the sequence
        // arrives as typed text.
        uint8_t scan = 0;
        for (const auto& [sequence, code] : kScanCodes) {
            if (key.bytes == sequence)
                scan = code;
        }
        regs.set_al(0);
        pending_scan_code_ = scan;
        return;
    }
    if (key.bytes == std::string_view("\0", 1)) {
        // Ctrl-2 (Ctrl-@, Ctrl-Space): the keyboard gives character 0 with
        // scan code 03h, read as an extended key.
        regs.set_al(0);
        pending_scan_code_ = kCtrl2ScanCode;
        return;
    }
    auto byte = cp866::FromUtf8(key.bytes);
    // The key's UTF-8 bytes become a single code page byte: D0h 96h reads as 86h. A character
    // outside the code page reads as a question mark.
    regs.set_al(byte && byte->size() == 1 ? uint8_t((*byte)[0]) : uint8_t('?'));
}

}  // namespace machine
