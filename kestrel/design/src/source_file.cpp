/*
 * Turns code page 437 text into UTF-8 and sends it to a replacement file or to the string
 * Captured. Create or CaptureInMemory starts an output, the Write calls fill it, and Close ends
 * it. A failure in between is remembered in failed_, so callers may write on unchecked and look
 * only at the result of Close, which commits the file only if everything succeeded.
 */
#include "kestrel/source_file.h"

#include <cstdint>
#include <cstring>

#include "tv/cp437.h"
#include "tv/dos/errors.h"
#include "tv/dos/host_name.h"
#include "tv/dos/replacement.h"

namespace {
// Whether every byte is below 80h, eight or four at a time (the last ones
// overlap the ones before them): the writer's pieces are short.
bool IsAscii(std::string_view s) {
    const size_t n = s.size();
    auto load = [&s](size_t at, auto word) {
        std::memcpy(&word, s.data() + at, sizeof word);
        return uint64_t(word);
    };
    uint64_t any = 0;
    if (n >= 8) {
        any = load(n - 8, uint64_t{});
        // With 11 bytes the load above covers bytes 3 to 10 and this loop adds 0 to 7; with
        // exactly 8 it does not run.
        for (size_t at = 0; at + 8 < n; at += 8) any |= load(at, uint64_t{});
    } else if (n >= 4) {
        any = load(0, uint32_t{}) | load(n - 4, uint32_t{});
    } else {
        for (char ch : s) any |= uint8_t(ch);
    }
    return (any & 0x8080808080808080U) == 0;
}

std::string Utf8FromCp437(std::string_view cp437) {
    std::string utf8;
    utf8.reserve(cp437.size() + 8);
    for (char ch : cp437) {
        // Where char is signed, bytes from 80h up are negative and would pass the test below as
        // ASCII without this cast.
        auto b = uint8_t(ch);
        if (b < 0x80)
            utf8.push_back(ch);
        else
            AppendCp437AsUtf8(utf8, b);
    }
    return utf8;
}
}  // namespace

TSourceFile::~TSourceFile() {
    if (file_ != nullptr)
        std::fclose(file_);
}

bool TSourceFile::Create(const std::string& path) {
    // An output still open is finished first, and committed if nothing failed; its result is lost
    // here.
    Close();
    failed_ = false;
    Captured.clear();
    DataRecLines.clear();
    replacement_ = std::make_unique<TReplacement>(path);
    if (replacement_->Create() == dosOk)
        file_ = std::fopen(HostName(replacement_->NewName()).c_str(), "wb");
    if (file_ == nullptr)
        replacement_.reset();
    return file_ != nullptr;
}

void TSourceFile::CaptureInMemory() {
    Close();
    failed_ = false;
    Captured.clear();
    DataRecLines.clear();
    capturing_ = true;
}

void TSourceFile::Write(std::string_view cp437) {
    if (failed_)
        return;
    if (!IsOpen()) {
        failed_ = true;
        return;
    }
    // Most text is plain ASCII, which passes as it is.
    if (IsAscii(cp437))
        Put(cp437);
    else
        PutConverted(cp437);
}

void TSourceFile::PutConverted(std::string_view cp437) {
    Put(Utf8FromCp437(cp437));
}

void TSourceFile::Put(std::string_view utf8) {
    if (utf8.empty())
        return;
    if (capturing_) {
        Captured += utf8;
        return;
    }
    if (std::fwrite(utf8.data(), 1, utf8.size(), file_) != utf8.size())
        failed_ = true;
}

void TSourceFile::WriteLine(std::string_view cp437) {
    if (!cp437.empty())
        Write(cp437);
    Write("\r\n");
}

bool TSourceFile::Close() {
    bool ok = !failed_;
    if (file_ != nullptr) {
        // Closing flushes the last buffered bytes, so a write error may show only now; it has to
        // come before Commit.
        if (std::fclose(file_) != 0)
            ok = false;
        file_ = nullptr;
        ok = ok && replacement_->Commit() == dosOk;
        replacement_.reset();  // not committed: its new file is removed
    }
    capturing_ = false;
    return ok;
}
