#include "kestrel/resource_output.h"

#include <cstdio>
#include <memory>

#include "kestrel/file_names.h"
#include "tv/dialog.h"
#include "tv/dos/errors.h"
#include "tv/dos/replacement.h"
#include "tv/file_streams.h"
#include "tv/resource_file.h"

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
    // The old file is read where it is; it becomes the backup only once the
    // new file is complete. One that cannot be read stays untouched.
    std::unique_ptr<TBufStream> old;
    if (target.Exists) {
        old = std::make_unique<TBufStream>(target.FileName.c_str(), stOpenRead, BufferSize);
        if (old->Status != stOk || SameFile(target.FileName, target.BackupName))
            return false;
    }
    const auto write = [&](const std::string& newName) {
        auto* out = new TBufStream(newName.c_str(), stCreate, BufferSize);
        if (old != nullptr && out->Status == stOk && KeepsOldContents(HeadOf(*old)))
            out->CopyFrom(*old, old->GetSize());
        bool written = out->Status == stOk && (old == nullptr || old->Status == stOk);
        old.reset();
        out->Seek(0);
        TResourceFile resources(out);
        const std::string keyText(key);
        resources.Put(&plain, keyText.c_str());
        written = written && out->Status == stOk;
        // The index is written while the file is closed: an error there
        // leaves the file unreadable, so the status after closing counts too.
        resources.Flush();
        out->Close();
        return written && out->Status == stOk;
    };
    // The new file gets the old one's permissions: an executable stays
    // executable.
    return WriteReplacing(target.FileName, target.Exists ? target.BackupName : std::string(),
                          write) == dosOk;
}
