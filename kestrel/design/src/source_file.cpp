#include "kestrel/source_file.h"

#include <algorithm>
#include <cstdint>

#include "tv/cp437.h"
#include "tv/dos/errors.h"
#include "tv/dos/host_name.h"
#include "tv/dos/replacement.h"

TSourceFile::~TSourceFile() {
    if (file_ != nullptr)
        std::fclose(file_);
}

bool TSourceFile::Create(const std::string& path) {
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
    const bool ascii =
        std::all_of(cp437.begin(), cp437.end(), [](char ch) { return uint8_t(ch) < 0x80; });
    std::string converted;
    if (!ascii) {
        converted.reserve(cp437.size() + 8);
        for (char ch : cp437) {
            auto b = uint8_t(ch);
            if (b < 0x80)
                converted.push_back(ch);
            else
                AppendCp437AsUtf8(converted, b);
        }
    }
    const std::string_view out = ascii ? cp437 : std::string_view(converted);
    if (out.empty())
        return;
    if (capturing_) {
        Captured += out;
        return;
    }
    if (std::fwrite(out.data(), 1, out.size(), file_) != out.size())
        failed_ = true;
}

void TSourceFile::WriteLine(std::string_view cp437) {
    Write(cp437);
    Write("\r\n");
}

bool TSourceFile::Close() {
    bool ok = !failed_;
    if (file_ != nullptr) {
        if (std::fclose(file_) != 0)
            ok = false;
        file_ = nullptr;
        ok = ok && replacement_->Commit() == dosOk;
        replacement_.reset();  // not committed: its new file is removed
    }
    capturing_ = false;
    return ok;
}
