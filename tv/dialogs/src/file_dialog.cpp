/*
 * Builds a file chooser and decides when it may close. The constructor splits the starting
 * wildcard into Directory and WildCard, inserts the views and lists the directory. Names are
 * appended to Directory by plain concatenation, so it must keep its trailing slash. Valid resolves
 * the field through GetFileName, and a directory or wildcard found there changes that shared state
 * and relists instead of closing the dialog.
 */
#include "tv/file_dialog.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "tv/button.h"
#include "tv/dos/errors.h"
#include "tv/dos/host_name.h"
#include "tv/dos/path.h"
#include "tv/dos/wildcard.h"
#include "tv/history.h"
#include "tv/label.h"
#include "tv/msgbox.h"
#include "tv/scroll_bar.h"

namespace {
bool IsDirectory(const std::string& path) {
    std::error_code ec;
    // With the error_code overload a missing or unreachable path answers false instead of
    // throwing.
    return std::filesystem::is_directory(HostName(path), ec);
}

// Control characters count as blanks too. The unsigned cast keeps bytes above 0x7F, which may be
// negative as plain char, from being trimmed.
std::string Trimmed(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
    while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
    return s.substr(a, b - a);
}

constexpr const char* invalidFileName = "Invalid file name.";
constexpr const char* noSuchDirectory = "No such directory.";
constexpr const char* cannotRead = "Cannot read this directory.";
constexpr const char* tooManyFiles = "Too many files: not all are listed.";
}  // namespace

TFileDialog::TFileDialog(std::string_view aWildCard, std::string_view aTitle,
                         std::string_view inputName, uint16_t aOptions, uint8_t histId)
    : TDialog(TRect(15, 1, 64, 20), aTitle) {
    Options |= ofCentered;

    // A wildcard with a directory part starts there.
    std::string dir, name, ext;
    FSplit(std::string(aWildCard), dir, name, ext);
    WildCard = name + ext;
    if (WildCard.empty()) {
        // GCC 12 at -O2 warns of an overlap that cannot happen in the inlined
        // copy of this literal (-Wrestrict, GCC bug 105329).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
        WildCard = "*";
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    }
    Directory = dir.empty() ? CurrentDir() : WithTrailingSlash(FExpand(dir));

    FileName = new TFileInputLine(TRect(3, 3, 31, 4), int(MaxFileNameLen));
    FileName->Data = WildCard;
    Insert(FileName);
    // The label is one cell wider than its text: it starts at column 2 and ends before 3 + length.
    Insert(new TLabel(TRect(2, 2, 3 + TDrawBuffer::CStrLen(inputName), 3), inputName, FileName));
    Insert(new THistory(TRect(31, 3, 34, 4), FileName, histId));

    auto* bar = new TScrollBar(TRect(3, 14, 34, 15));
    Insert(bar);
    FileList = new TFileList(TRect(3, 6, 34, 14), bar);
    Insert(FileList);
    Insert(new TLabel(TRect(2, 5, 8, 6), "~F~iles", FileList));

    struct ButtonSpec {
        const char* title;
        uint16_t option;
        uint16_t command;
        bool mayBeDefault;
    };
    const ButtonSpec buttons[] = {
        {"~O~pen", fdOpenButton, cmFileOpen, true},
        {"O~K~", fdOKButton, cmOK, true},
        {"~R~eplace", fdReplaceButton, cmFileReplace, true},
        {"~C~lear", fdClearButton, cmFileClear, false},
        {"Cancel", 0, cmCancel, false},
        {"~H~elp", fdHelpButton, cmHelp, false},
    };
    int y = 3;
    // Each button that is kept moves the next one down three rows, so there are no gaps. With
    // fdOpenButton and fdOKButton, Open lands at y = 3 as the default, OK at 6 and Cancel, whose
    // option 0 means it is not filtered, at 9.
    for (const ButtonSpec& b : buttons) {
        if (b.option != 0 && !(aOptions & b.option))
            continue;
        uint8_t flags = bfNormal;
        if (b.mayBeDefault && DefaultCommand == 0) {
            flags = bfDefault;
            DefaultCommand = b.command;
        }
        Insert(new TButton(TRect(35, y, 46, y + 2), b.title, b.command, flags));
        y += 3;
    }
    // With none of the three candidates present, a double click still needs a command to stand
    // for.
    if (DefaultCommand == 0)
        DefaultCommand = cmOK;

    InfoPane = new TFileInfoPane(TRect(1, 16, 48, 18));
    Insert(InfoPane);

    // Selected first, so that the list's first entry does not replace the
    // wildcard in the field.
    FileName->Select();
    if (!(aOptions & fdNoLoadDir))
        ReadDirectory();
}

void TFileDialog::ReadDirectory() {
    // The pane is updated even when reading fails, so it names the directory that was tried.
    // Assigning Problem on success as well clears an earlier message.
    const bool readable = FileList->ReadDirectory(Directory, WildCard);
    InfoPane->Path = Directory + WildCard;
    InfoPane->Problem = !readable             ? std::string(cannotRead)
                        : FileList->Truncated ? std::string(tooManyFiles)
                                              : std::string();
    InfoPane->DrawView();
}

namespace {
bool EntryExists(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a dangling link still counts as an existing entry.
    return lstat(HostName(path).c_str(), &st) == 0;
}
}  // namespace

std::string TFileDialog::GetFileName() const {
    // With Directory "/tmp/", "a.txt" becomes "/tmp/a.txt", while "/etc/a.txt" ignores Directory.
    const auto qualified = [this](const std::string& text) {
        if (!text.empty() && text.front() == '/')
            return FExpand(text);
        return FExpand(Directory + text);
    };
    // Blanks around a typed name are dropped, but a name the directory holds
    // with its blanks (as the list shows and hands over) is that file.
    const std::string data = FileName->Name();
    // An all-blank field skips this test and is treated as empty, which yields Directory itself.
    if (Trimmed(data) != data && !Trimmed(data).empty()) {
        std::string asIs = qualified(ExpandHome(data));
        if (EntryExists(asIs))
            return asIs;
    }
    return qualified(ExpandHome(Trimmed(data)));
}

void TFileDialog::HandleEvent(TEvent& event) {
    // The base class goes first, so the code below sees only what it left in the event.
    TDialog::HandleEvent(event);
    if (event.What == evCommand) {
        switch (event.Command) {
            case cmFileOpen:
            case cmFileReplace:
            case cmFileClear:
                EndModal(event.Command);
                ClearEvent(event);
                break;
            default:
                break;
        }
    } else if (event.What == evBroadcast && event.Command == cmFileDoubleClicked) {
        // A double click acts as the default button.
        event.What = evCommand;
        // The broadcast is rewritten in place as a command and queued, to come back as if the
        // button had been pressed. It must be queued before ClearEvent wipes it.
        event.Command = DefaultCommand;
        event.InfoPtr = nullptr;
        PutEvent(event);
        ClearEvent(event);
    }
}

void TFileDialog::ShowError(std::string_view text) {
    MessageBox(text, mfError | mfOKButton);
}

bool TFileDialog::Valid(uint16_t command) {
    // These commands do not use the name, so a bad one in the field cannot block cancelling.
    if (command == cmValid || command == cmCancel || command == cmReleasedFocus)
        return TDialog::Valid(command);
    if (!TDialog::Valid(command))
        return false;
    const std::string full = GetFileName();
    std::string dir, name, ext;
    FSplit(full, dir, name, ext);
    if (FileNameTooLong(full) || HasWildcards(dir)) {
        ShowError(invalidFileName);
        FileName->Select();
        return false;
    }
    // Tells whether the name field is the selected view. Only then is its text replaced after
    // relisting; otherwise the field is left to follow the list.
    const bool typing = (FileName->State & sfSelected) != 0;
    if (IsDirectory(full) || HasWildcards(name + ext)) {
        // Checked before any member changes, so a refused name leaves the current directory and
        // filter in place.
        if (!IsDirectory(dir)) {
            ShowError(noSuchDirectory);
            FileName->Select();
            return false;
        }
        // With Directory "/tmp/", typing "sub" for an existing directory moves to "/tmp/sub/" and
        // keeps the filter; typing "*.cpp" keeps "/tmp/" and makes "*.cpp" the filter.
        if (IsDirectory(full)) {
            Directory = WithTrailingSlash(full);
        } else {
            Directory = dir;
            WildCard = name + ext;
        }
        ReadDirectory();
        if (typing) {
            FileName->Data = WildCard;
            FileName->SelectAll(true);
        }
        // The input was used for navigation, so the dialog stays open.
        return false;
    }
    // Only the directory has to exist. The file itself is not checked, so a new name can be
    // entered.
    if (!IsDirectory(dir)) {
        ShowError(noSuchDirectory);
        FileName->Select();
        return false;
    }
    return true;
}
