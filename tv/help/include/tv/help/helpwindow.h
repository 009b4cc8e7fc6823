// THelpWindow: the window "Help" around a THelpViewer with its scroll bars.
//
// The window owns its help file: destroying the window destroys the file and
// with it closes the file's stream. It is usually run modally; Esc or the
// close icon ends it with cmCancel.
//
// Its palette refers to entries 64 to 71 of the application's palette, which
// an application that shows help appends to the standard 63 (HelpAppPalette):
//   1, 2 = frame passive and active, 3 = frame icons, 4 = scroll bar page,
//   5 = scroll bar controls, 6 = text, 7 = cross reference,
//   8 = selected cross reference.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tv/help/helpfile.h"
#include "tv/help/helpviewer.h"
#include "tv/window.h"

class THelpWindow : public TWindow {
public:
    // 50 by 18 cells, centred in its owner, showing `context`.
    THelpWindow(THelpFile* aHelpFile, uint16_t context);
    ~THelpWindow() override;

    THelpViewer* Viewer = nullptr;

    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;

private:
    std::unique_ptr<THelpFile> HelpFile;
};

// Number of entries of the standard application palette with the eight
// help-window entries 64 to 71 appended.
constexpr std::size_t helpAppPaletteSize = 71;
// The standard application palette `which` (apColor, apBlackWhite,
// apMonochrome) followed by the help window's entries.
TPalette HelpAppPalette(int which);
