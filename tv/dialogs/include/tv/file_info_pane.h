// TFileInfoPane: the two lines at the bottom of the file dialog: the
// directory and wildcard being listed, then the focused entry's name, size
// (or "Directory") and modification date and time.
//
// Colour: palette entry 1 = the dialog's information pane colour (30).
#pragma once

#include <string>

#include "tv/file_list.h"
#include "tv/view.h"

class TFileInfoPane : public TView {
public:
    explicit TFileInfoPane(const TRect& bounds);

    // The focused entry (a copy); HasFile is false while the list is empty.
    TFileRec FileBlock;
    bool HasFile = false;
    // What the first line shows: the directory and the wildcard.
    std::string Path;
    // Shown instead of the entry when the directory could not be read.
    std::string Problem;

    void Draw() override;
    TPalette GetPalette() const override;
    // Takes cmFileFocused broadcasts.
    void HandleEvent(TEvent& event) override;
};

// "Dec 20, 2026" and " 5:07pm" for a packed DOS time.
std::string FileDateText(int32_t packed);
std::string FileTimeText(int32_t packed);
