/*
 * Fills a list of help context names from a text file the user picks. The bytes are read in
 * pieces, cut into lines by TTextLines and passed line by line to a THelpCtxBatch, which merges
 * what it gathered into the list when it is destroyed. The list is built apart from the design's
 * own and handed over once reading has ended, so the design never holds a half-filled one; an
 * error is reported after that.
 */
#include "kestrel/help_ctx_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <memory>

#include <cerrno>
#include <vector>

#include "kestrel/design_state.h"
#include "kestrel/file_names.h"
#include "kestrel/help_ctx_batch.h"
#include "kestrel/help_ctx_lines.h"
#include "kestrel/messages.h"
#include "kestrel/named_values.h"
#include "kestrel/text_lines.h"
#include "tv/dos/host_name.h"
#include "tv/file_dialog.h"
#include "tv/program.h"

namespace {

constexpr size_t readChunk = size_t{64} * 1024;
constexpr uint8_t helpCtxHistory = 101;

// An ordinary file opened for reading only. The open does not wait: a pipe or
// a device chosen by name is refused after it, not read.
int OpenForReading(const std::string& fileName) {
    int fd = ::open(HostName(fileName).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    // The check is made on the open descriptor, not on the name, so the file examined is the one
    // that will be read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

long ReadSome(int fd, char* buffer, size_t capacity) {
    for (;;) {
        ssize_t n = ::read(fd, buffer, capacity);
        // A read broken off by a signal is tried again; otherwise the caller gets the byte count,
        // 0 at the end of the file or -1 on an error.
        if (n >= 0 || errno != EINTR)
            return long(n);
    }
}

}  // namespace

THelpCtxLoad AddHelpCtxText(TNoCaseCollection& names, const TByteReader& read) {
    // Whatever way the reading ends, the names gathered go into the list.
    THelpCtxBatch batch(names);
    bool full = false;
    TTextLines lines([&](std::string_view line) {
        // One piece can hold many lines, and Feed delivers them all before the loop below looks at
        // the flag; once the list is full the rest are ignored here.
        if (!full && batch.Add(line) == THelpCtxAdd::ListFull)
            full = true;
    });
    std::vector<char> buffer(readChunk);
    for (;;) {
        long n = read(buffer.data(), buffer.size());
        if (n < 0)
            return THelpCtxLoad::ReadError;
        if (n == 0)
            break;
        lines.Feed(std::string_view(buffer.data(), size_t(n)));
        if (full)
            return THelpCtxLoad::ListFull;
    }
    // The last line may lack a line end and reach the batch only now, so the flag is looked at
    // once more.
    lines.Finish();
    return full ? THelpCtxLoad::ListFull : THelpCtxLoad::Loaded;
}

// When the file can't be opened, names stays as it was. After ReadError or ListFull it still
// receives a new list, with the names gathered up to that point.
THelpCtxLoad LoadHelpCtxNames(const std::string& fileName,
                              std::unique_ptr<TNoCaseCollection>& names) {
    int fd = OpenForReading(fileName);
    if (fd < 0)
        return THelpCtxLoad::CannotOpen;
    std::unique_ptr<TNoCaseCollection> list = NewHelpCtxNames();
    THelpCtxLoad result = AddHelpCtxText(
        *list, [fd](char* buffer, size_t capacity) { return ReadSome(fd, buffer, capacity); });
    // A failed close spoils only a good result; an earlier ReadError or ListFull is kept.
    if (::close(fd) != 0 && result == THelpCtxLoad::Loaded)
        result = THelpCtxLoad::ReadError;
    names = std::move(list);
    return result;
}

void LoadHelpCtxFile() {
    auto dialog = ValidDialog(std::make_unique<TFileDialog>("*.H", "Open a file", "~N~ame",
                                                            fdOpenButton, helpCtxHistory));
    if (dialog == nullptr)
        return;
    uint16_t ended = TProgram::DeskTop->ExecView(dialog.get());
    std::string fileName = dialog->GetFileName();
    dialog.reset();
    if (ended != cmFileOpen && ended != cmOK)
        return;
    ApplyDefaultExtToRead("H", fileName);
    if (!FileExists(fileName)) {
        ErrorBox("Can't find " + DisplayName(fileName));
        return;
    }
    std::unique_ptr<TNoCaseCollection> names;
    THelpCtxLoad result = LoadHelpCtxNames(fileName, names);
    // The list is replaced as a whole, even by a file that yields no names.
    if (names != nullptr)
        Design().SetHelpCtxNames(std::move(names));
    switch (result) {
        case THelpCtxLoad::Loaded:
            break;
        case THelpCtxLoad::CannotOpen:
        case THelpCtxLoad::ReadError:
            ErrorBox("Problem reading " + fileName);
            break;
        case THelpCtxLoad::ListFull:
            ErrorBox("Too many names in " + fileName);
            break;
    }
}
