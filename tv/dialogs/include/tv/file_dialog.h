// TFileDialog: asks for a file name with a name field (with its history), a
// list of the files and sub-directories of a directory, an information pane
// and the buttons the options ask for.
//
// Typing a wildcard into the name field and confirming changes the filter;
// typing a directory (or choosing one in the list) changes into it. The
// dialog ends only with a name that can be used, or with cmCancel. A name
// whose full form is longer than 255 characters or whose directory does not
// exist is refused with a message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tv/dialog.h"
#include "tv/file_info_pane.h"
#include "tv/file_input_line.h"
#include "tv/file_list.h"

// Options: which buttons the dialog has. The first of Open, OK, Replace is
// the default button.
constexpr uint16_t fdOKButton = 0x0001, fdOkButton = fdOKButton, fdOpenButton = 0x0002,
                   fdReplaceButton = 0x0004, fdClearButton = 0x0008, fdHelpButton = 0x0010,
                   fdNoLoadDir = 0x0100;

class TFileDialog : public TDialog {
public:
    // A wildcard with a directory part ("/tmp/*.DLG") starts in that
    // directory, otherwise the dialog starts in the current one.
    TFileDialog(std::string_view aWildCard, std::string_view aTitle, std::string_view inputName,
                uint16_t aOptions, uint8_t histId);

    std::string WildCard;   // the filter, without a directory
    std::string Directory;  // absolute, "/"-terminated
    TFileInputLine* FileName = nullptr;
    TFileList* FileList = nullptr;
    TFileInfoPane* InfoPane = nullptr;

    // The name field (blanks trimmed, a leading "~" or "~/" as the home
    // directory: ExpandHome) taken as a name in Directory, made absolute
    // (FExpand). A field whose untrimmed text names an existing entry (a
    // file whose name begins or ends with a blank, picked from the list) is
    // taken as it is.
    std::string GetFileName() const;
    void GetFileName(std::string& s) const { s = GetFileName(); }
    void HandleEvent(TEvent& event) override;
    // Lists Directory with WildCard again.
    void ReadDirectory();
    // cmCancel always; every other command only with a usable file name. A
    // directory or a wildcard is taken up instead (and answers false).
    bool Valid(uint16_t command) override;

    // The command of the default button, which a double click in the list
    // stands for.
    uint16_t DefaultCommand = 0;

protected:
    // Shows the message in a message box.
    virtual void ShowError(std::string_view text);
};
