// Writing the plain dialog into a resource file on disk: the chosen file,
// and, when it exists, its backup and the bytes of it that go in front of the
// resources.
#pragma once

#include <string>
#include <string_view>

class TDialog;

// Where a resource is written.
struct TResourceTarget {
    std::string FileName;
    // Where the file's old contents go when it exists (ResourceBackupName).
    std::string BackupName;
    bool Exists = false;
};

// The backup of fileName, given the name the backup rule gives it. When that
// is the file itself (a file whose own extension is ".BKP"), moving the file
// there would lose it, so its backup is then fileName with ".BKP" appended.
std::string ResourceBackupName(const std::string& fileName, const std::string& ruleBackup);

// Whether a file starting with these bytes carries resources the new file
// keeps: a resource file ("FBPR") or an executable ("MZ", or an ELF file).
bool KeepsOldContents(std::string_view head);

// Puts plain under key into the target, by replacement (tv/dos/replacement.h).
// An existing file that KeepsOldContents is copied whole into the new file,
// whose resource block then follows it or extends its resources; once the
// new file is complete the old one becomes its backup (replacing an older
// one), so any other existing file survives only there. True when everything
// was written, the file closed without an error and put in place; false
// after any error, with the file and its backup as they were and nothing
// else left. An existing file that cannot be read is left as it is and
// nothing is written (false). The dialog is only read.
bool PutResource(const TResourceTarget& target, std::string_view key, TDialog& plain);
