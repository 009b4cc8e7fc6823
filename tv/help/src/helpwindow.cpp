/*
 * Provides the framed window around the help viewer and the application palettes extended with the
 * colours it uses. The window keeps the help file, while the viewer and its two scroll bars are
 * inserted as subviews. Esc closes the window, or ends its modal run with cmCancel.
 */
#include "tv/help/helpwindow.h"

#include <array>
#include <cstring>

#include "tv/app_palettes.h"
#include "tv/keys.h"
#include "tv/scroll_bar.h"

namespace {
constexpr char cpHelpWindow[] = "\x40\x41\x42\x43\x44\x45\x46\x47";

// Entries 64 to 71 of the application palettes.
constexpr unsigned char helpColor[] = {0x37, 0x3F, 0x3A, 0x13, 0x13, 0x30, 0x3E, 0x1E};
constexpr unsigned char helpBlackWhite[] = {0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70};
// The assertion below measures helpColor alone. All three tables must keep that length, because
// Extended copies the same number of bytes from each.
constexpr unsigned char helpMonochrome[] = {0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70};
static_assert(appPaletteSize + sizeof helpColor == helpAppPaletteSize);

std::array<char, helpAppPaletteSize> Extended(int which, const unsigned char* help) {
    std::array<char, helpAppPaletteSize> p{};
    TPalette standard = StandardAppPalette(which);
    std::memcpy(p.data(), standard.data(), appPaletteSize);
    std::memcpy(p.data() + appPaletteSize, help, helpAppPaletteSize - appPaletteSize);
    return p;
}
}  // namespace

// The palettes are built once, on the first call. A value other than black and white or monochrome
// gets the colour palette.
TPalette HelpAppPalette(int which) {
    static const auto color = Extended(apColor, helpColor);
    static const auto blackWhite = Extended(apBlackWhite, helpBlackWhite);
    static const auto monochrome = Extended(apMonochrome, helpMonochrome);
    const auto& p = which == apBlackWhite ? blackWhite : which == apMonochrome ? monochrome : color;
    return TPalette(p.data(), p.size());
}

THelpWindow::THelpWindow(THelpFile* aHelpFile, uint16_t context)
    : TWindow(TRect(0, 0, 50, 18), "Help", wnNoNumber), HelpFile(aHelpFile) {
    Options |= ofCentered;
    TRect r = GetExtent();
    // The bars come before the viewer, whose constructor already sets their ranges. They lie on
    // the right and bottom frame lines; shrinking the 50 by 18 extent by 2 and 1 on each side
    // leaves the viewer 46 columns by 16 rows.
    auto* vBar = new TScrollBar(TRect(r.B.X - 1, r.A.Y + 1, r.B.X, r.B.Y - 1));
    vBar->GrowMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
    Insert(vBar);
    auto* hBar = new TScrollBar(TRect(r.A.X + 2, r.B.Y - 1, r.B.X - 2, r.B.Y));
    hBar->GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    Insert(hBar);
    r.Grow(-2, -1);
    Viewer = new THelpViewer(r, hBar, vBar, HelpFile.get(), context);
    Insert(Viewer);
}

THelpWindow::~THelpWindow() {
    // The viewer refers to the file: take it out before the file goes.
    if (Viewer != nullptr) {
        // Members are destroyed before the base class, so a viewer left to the base would outlive
        // the file.
        delete Viewer;
        Viewer = nullptr;
    }
}

TPalette THelpWindow::GetPalette() const {
    return TPalette(cpHelpWindow, sizeof cpHelpWindow - 1);
}

void THelpWindow::HandleEvent(TEvent& event) {
    const bool modal = (State & sfModal) != 0;
    if (event.What == evKeyDown && event.KeyCode == kbEsc) {
        // Cleared first, because this is a member call and Close destroys the object.
        ClearEvent(event);
        if (modal) {
            EndModal(cmCancel);
        } else {
            Close();  // destroys this window: nothing may follow
        }
        return;
    }
    TWindow::HandleEvent(event);
    // Reached when the base class has left a cancel command in the event; outside a modal run it
    // is not acted on.
    if (modal && event.What == evCommand && event.Command == cmCancel) {
        ClearEvent(event);
        EndModal(cmCancel);
    }
}
