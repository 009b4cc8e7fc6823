#include "kestrel/source_file.h"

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
    std::string out;
    out.reserve(cp437.size());
    for (char ch : cp437) {
        auto b = uint8_t(ch);
        if (b < 0x80)
            out.push_back(ch);
        else
            AppendCp437AsUtf8(out, b);
    }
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
