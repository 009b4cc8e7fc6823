// The file-name utilities of the designer: the prompt every command that
// writes a file asks its name with, the backup rule for a file about to be
// overwritten, the default extension, and trimming. Names are the host's
// (see tv/dos/path.h); none is ever cut into another file's name: a name
// longer than MaxFileNameLen is left as it is and refused by the command that
// uses it. Nothing here hands out anything the caller must release.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tv/dos/files.h"  // FileExists: find-first with attribute 0, ordinary files only

// What PromptFileName does when the chosen file exists.
enum TPromptPolicy : uint8_t {
    pmPlain = 0,         // nothing: the caller handles the file
    pmBackup = 1,        // the backup rule, applied by the write (BackupFor)
    pmAskOverwrite = 2,  // the question "<name> exists--Overwrite?" with Yes and No
};

// Runs a file dialog with the wildcard "*." + ext, the title, the label
// "~N~ame", an OK button and the history list historyId, after the memory
// check. When the user confirms a name, fileName becomes it (fully
// qualified, with the default extension ext added when it has none) and the
// policy is applied to an existing file of that name (pmBackup leaves it to
// the write). True when the caller
// may write the file; false when the dialog could not run, was cancelled
// (fileName untouched) or the overwrite question was not answered Yes
// (fileName keeps the new name).
bool PromptFileName(std::string_view ext, std::string_view title, TPromptPolicy policy,
                    uint8_t historyId, std::string& fileName);

// Appends "." + ext when the last component of name has no extension. A dot
// in a directory name does not count, nor does a dot that begins the last
// component (a hidden file's name). The result is never shortened.
void ApplyDefaultExt(std::string_view ext, std::string& name);

// ApplyDefaultExt for a file to be read: when the name with the extension
// added does not exist and exactly one name in its directory differs from it
// only in the case of that extension ("junk" finds "junk.h" for "H"), name
// becomes that one. The exact spelling wins; a name that had an extension is
// left alone.
void ApplyDefaultExtToRead(std::string_view ext, std::string& name);

// The backup name of a file: same directory and base name, extension ".BKP".
std::string BackupName(const std::string& name);
// True when name's extension is ".BKP", compared without regard to case.
bool IsBackupName(const std::string& name);

// The backup rule: the old file of name goes to BackupName(name), replacing
// an older backup, unless name is itself a backup (IsBackupName: ""). The
// writer applies it once its new file is complete (WriteReplacing); a backup
// that cannot be made does not stop the write.
std::string BackupFor(const std::string& name);

// Whether a and b name the same file: the same name, or one existing file
// under two names.
bool SameFile(const std::string& a, const std::string& b);

// s without the characters of code 32 or less at either end.
std::string TrimBlanks(std::string_view s);
