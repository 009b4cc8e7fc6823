#include "kestrelc/design_show.h"

#include "kestrel/design_files.h"
#include "kestrel/design_interaction.h"
#include "kestrel/design_state.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/workbench_app.h"
#include "kestrelc/design_input.h"
#include "tv/cp437.h"
#include "tv/drivers.h"
#include "tv/offscreen_terminal.h"
#include "tv/screen_writer.h"

namespace {

// The off-screen host, made once and never destroyed: the event manager's
// state may still refer to it while the program ends. 50 rows, so that a
// tall design gets the 43/50-line screen.
TOffscreenTerminal& Host() {
    static TOffscreenTerminal* term = [] {
        auto* t = new TOffscreenTerminal(80, 50);
        t->Install();
        return t;
    }();
    return *term;
}

// The designer, which takes the picture once the trial waits for input and
// then ends the trial.
class TShowApp : public TWorkbenchApp {
public:
    void Idle() override {
        TWorkbenchApp::Idle();
        TProtoDialog* d = TheDesign.ProtoDialog();
        if (!TheDesign.TryMode() || d == nullptr || (d->State & sfModal) == 0)
            return;
        if (!Taken) {
            Take(*d);
            Taken = true;
        }
        d->EndModal(cmCancel);
    }

    bool Taken = false;
    TShownDialog Picture;

protected:
    void WaitForInput() override {}

private:
    void Take(TProtoDialog& d) {
        // At the desktop's top-left corner, so that as much of it shows as can.
        // Set directly: moving it the framework's way would also shrink a
        // dialog larger than the desktop to the desktop's size.
        d.Origin = TPoint{0, 0};
        Redraw();
        // What shows of it: the part inside the desktop (and the screen).
        const TPoint at = d.MakeGlobal({0, 0});
        const TRect shown = d.GetClipRect();
        Picture.Width = std::max(0, std::min<int>(shown.B.X, ScreenWidth) - at.X);
        Picture.Height = std::max(0, std::min<int>(shown.B.Y, ScreenHeight) - at.Y);
        Picture.Cut = Picture.Width < d.Size.X || Picture.Height < d.Size.Y;
        for (int y = 0; y < Picture.Height; ++y)
            for (int x = 0; x < Picture.Width; ++x)
                Picture.Cells.push_back(ScreenBuffer[(at.Y + y) * ScreenWidth + at.X + x]);
    }
};

}  // namespace

TShowResult ShowDesignFile(const std::string& path) {
    TShowResult result;
    Host();
    ScreenMode = uint16_t(ScreenMode & ~smFont8x8);
    TShowApp app;
    TDesignInput in = ReadDesignInput(path);
    if (in.Dialog == nullptr) {
        result.Error = in.Error;
        return result;
    }
    const int height = in.Dialog->DesignedBounds().B.Y - in.Dialog->DesignedBounds().A.Y;
    InstallLoadedDesign(std::move(in.Dialog));
    if (TProgram::DeskTop != nullptr && height > TProgram::DeskTop->Size.Y)
        app.SetScreenLines(true);
    TryDesign();
    if (!app.Taken) {
        result.Error = path + ": the dialog could not be tried";
        return result;
    }
    result.Picture = std::move(app.Picture);
    return result;
}

std::string PictureText(const TShownDialog& picture, bool color) {
    std::string out;
    for (int y = 0; y < picture.Height; ++y) {
        int attr = -1;
        for (int x = 0; x < picture.Width; ++x) {
            const uint16_t cell = picture.Cells[size_t(y) * size_t(picture.Width) + size_t(x)];
            if (color && (cell >> 8) != attr) {
                attr = cell >> 8;
                out += SgrForAttribute(uint8_t(attr));
            }
            AppendCp437AsUtf8(out, uint8_t(cell & 0xFF));
        }
        if (color)
            out += "\x1b[0m";
        out += "\n";
    }
    return out;
}
