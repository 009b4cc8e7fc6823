// The application palettes: the standard 63 entries of each kind and the
// help window's colours as entries 64 to 71.
#include <string>

#include "kestrel/workbench_app.h"
#include "tv/app_palettes.h"

namespace {
std::string Extended(int which, const char (&helpColours)[9]) {
    std::string p(StandardAppPalette(which));
    p.append(helpColours, 8);
    return p;
}
}  // namespace

TPalette TWorkbenchApp::GetPalette() const {
    static const std::string color = Extended(apColor, "\x37\x3F\x3A\x13\x13\x30\x3E\x1E");
    static const std::string blackWhite =
        Extended(apBlackWhite, "\x07\x0F\x07\x70\x70\x07\x0F\x70");
    static const std::string monochrome =
        Extended(apMonochrome, "\x07\x0F\x07\x70\x70\x07\x0F\x70");
    switch (AppPalette) {
        case apBlackWhite:
            return blackWhite;
        case apMonochrome:
            return monochrome;
        default:
            return color;
    }
}
