/*
 * Works out file names for the designer by splitting a name with FSplit and joining its parts
 * again, and asks the user for one. The prompt takes the dialog's name, completes its extension
 * and only then looks for an existing file, so the overwrite question concerns the completed name.
 * The backup functions only compute names and touch no file. Reading uses a looser rule than
 * writing: it also accepts another case of the default extension.
 */
#include "kestrel/file_names.h"

#include <sys/stat.h>
#include <memory>

#include <cctype>

#include "kestrel/messages.h"
#include "tv/commands.h"
#include "tv/dos/errors.h"
#include "tv/dos/find.h"
#include "tv/dos/host_name.h"
#include "tv/dos/path.h"
#include "tv/file_dialog.h"
#include "tv/msgbox.h"
#include "tv/program.h"

namespace {
// Keeps its dot, because the extension FSplit returns is compared with it whole.
constexpr std::string_view backupExt = ".BKP";

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    // The casts keep bytes above 127 from reaching toupper as negative values, for which it is
    // undefined.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Asks "<name> exists--Overwrite?"; true only for Yes.
bool OverwriteConfirmed(const std::string& name) {
    return MessageBox(DisplayName(name) + " exists--Overwrite?",
                      mfWarning | mfYesButton | mfNoButton) == cmYes;
}
}  // namespace

bool PromptFileName(std::string_view ext, std::string_view title, TPromptPolicy policy,
                    uint8_t historyId, std::string& fileName) {
    auto d = ValidDialog(std::make_unique<TFileDialog>("*." + std::string(ext), title, "~N~ame",
                                                       fdOkButton, historyId));
    if (d == nullptr)
        return false;
    const uint16_t result = TProgram::DeskTop->ExecView(d.get());
    if (result != cmFileOpen && result != cmOK)
        return false;
    fileName = d->GetFileName();
    // The dialog is destroyed before the overwrite question opens; its name is already copied.
    d.reset();
    ApplyDefaultExt(ext, fileName);
    if (FileExists(fileName)) {
        switch (policy) {
            case pmBackup:  // kept by the write, once the new file is complete
                break;
            case pmAskOverwrite:
                if (!OverwriteConfirmed(fileName))
                    return false;
                break;
            case pmPlain:
                break;
        }
    }
    return true;
}

void ApplyDefaultExt(std::string_view ext, std::string& name) {
    std::string dir, base, oldExt;
    FSplit(name, dir, base, oldExt);
    if (oldExt.empty()) {
        name += '.';
        name += ext;
    }
}

void ApplyDefaultExtToRead(std::string_view ext, std::string& name) {
    std::string dir, base, oldExt;
    FSplit(name, dir, base, oldExt);
    if (!oldExt.empty())
        return;
    ApplyDefaultExt(ext, name);
    if (FileNameTooLong(name) || FileExists(name))
        return;
    // The one name in the directory that differs only in the extension's case.
    const std::string stem = base + '.';
    std::string found;
    int count = 0;
    SearchRec s;
    for (int rc = FindFirst(dir + stem + std::string(ext.size(), '?'), faHidden, s); rc == dosOk;
         rc = FindNext(s)) {
        // The base name must match in case, the extension in length but not in case: for H, junk.h
        // will do and two.hH will not.
        if (s.Name.compare(0, stem.size(), stem) == 0 &&
            EqualNoCase(std::string_view(s.Name).substr(stem.size()), ext)) {
            found = s.Name;
            ++count;
        }
    }
    // With both x.dlg and x.Dlg present for DLG the choice is ambiguous, so name keeps the x.DLG
    // made above.
    if (count == 1)
        name = dir + found;
}

std::string BackupName(const std::string& name) {
    std::string dir, base, ext;
    FSplit(name, dir, base, ext);
    return dir + base + std::string(backupExt);
}

bool IsBackupName(const std::string& name) {
    std::string dir, base, ext;
    FSplit(name, dir, base, ext);
    return EqualNoCase(ext, backupExt);
}

// Without the exception, A.BKP would be its own backup.
std::string BackupFor(const std::string& name) {
    return IsBackupName(name) ? std::string() : BackupName(name);
}

std::string TrimBlanks(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
    while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
    return std::string(s.substr(a, b - a));
}

bool SameFile(const std::string& a, const std::string& b) {
    if (a == b)
        return true;
    struct stat sa {
    }, sb{};
    // stat follows symbolic links, so a link and its target count as one file; a name that cannot
    // be looked up matches only its own spelling.
    if (::stat(HostName(a).c_str(), &sa) != 0 || ::stat(HostName(b).c_str(), &sb) != 0)
        return false;
    // Inode numbers are unique only within one device.
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}
