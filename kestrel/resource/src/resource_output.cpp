#include "kestrel/resource_output.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "kestrel/file_names.h"
#include "tv/dialog.h"
#include "tv/dos/host_name.h"
#include "tv/file_streams.h"
#include "tv/resource_file.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t BufferSize = 512;

// The first bytes of s (up to four), leaving s at its start.
std::string HeadOf(TStream& s) {
    int32_t size = s.GetSize();
    std::string head(size_t(size < 4 ? (size < 0 ? 0 : size) : 4), '\0');
    s.Read(head.data(), head.size());
    s.Seek(0);
    return head;
}

}  // namespace

std::string ResourceBackupName(const std::string& fileName, const std::string& ruleBackup) {
    return SameFile(fileName, ruleBackup) ? fileName + ".BKP" : ruleBackup;
}

bool KeepsOldContents(std::string_view head) {
    return head.substr(0, 4) == "FBPR" || head.substr(0, 2) == "MZ" ||
           head.substr(0, 4) == std::string_view(
                                    "\x7F"
                                    "ELF",
                                    4);
}

bool PutResource(const TResourceTarget& target, std::string_view key, TDialog& plain) {
    // The old file is opened before anything moves: one that cannot be read
    // stays where it is, untouched. The open stream follows it to the backup.
    std::unique_ptr<TBufStream> old;
    if (target.Exists) {
        old = std::make_unique<TBufStream>(target.FileName.c_str(), stOpenRead, BufferSize);
        if (old->Status != stOk)
            return false;
        if (SameFile(target.FileName, target.BackupName) ||
            std::rename(HostName(target.FileName).c_str(), HostName(target.BackupName).c_str()) !=
                0)
            return false;
    }
    auto* out = new TBufStream(target.FileName.c_str(), stCreate, BufferSize);
    if (old != nullptr && out->Status == stOk && KeepsOldContents(HeadOf(*old)))
        out->CopyFrom(*old, old->GetSize());
    old.reset();
    out->Seek(0);
    TResourceFile resources(out);
    const std::string keyText(key);
    resources.Put(&plain, keyText.c_str());
    bool written = out->Status == stOk;
    // The index is written while the file is closed: an error there leaves
    // the file unreadable, so the status after closing counts as well.
    resources.Flush();
    out->Close();
    written = written && out->Status == stOk;
    // The file takes the place of the old one, with its permissions: an
    // executable stays executable.
    if (target.Exists) {
        std::error_code ec;
        fs::permissions(HostName(target.FileName),
                        fs::status(HostName(target.BackupName), ec).permissions(), ec);
    }
    return written;
}
