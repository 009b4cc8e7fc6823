// TDialog: the grey window of controls.
#include "tv/dialog.h"

namespace {
// Maps the dialog's 32 colours onto entries 32..63 of the application palette:
// frame passive, frame active, frame icons, scroll bar page and controls,
// static text, label normal/selected/shortcut, button normal/default/selected/
// disabled/shortcut/shadow, cluster normal/selected/shortcut, input line
// normal/selected/arrows, history button/sides, history bar page/icons, list
// normal/focused/selected/divider, information pane, cluster disabled,
// reserved.
constexpr char cpGrayDialog[] =
    "\x20\x21\x22\x23\x24\x25\x26\x27\x28\x29\x2A\x2B\x2C\x2D\x2E\x2F"
    "\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39\x3A\x3B\x3C\x3D\x3E\x3F";
static_assert(sizeof cpGrayDialog - 1 == 32);
}  // namespace

TDialog::TDialog(const TRect& bounds, std::string_view title) : TWindow(bounds, title, wnNoNumber) {
    GrowMode = 0;
    Flags = wfMove | wfClose;
    Palette = dpGrayDialog;
}

// Only the grey dialog palette exists in the application palette; the blue and
// cyan dialog numbers are kept for streams and drawn grey.
TPalette TDialog::GetPalette() const {
    return TPalette(cpGrayDialog, 32);
}

void TDialog::HandleEvent(TEvent& event) {
    TWindow::HandleEvent(event);
    if (event.What == evKeyDown) {
        if (event.KeyCode == kbEsc) {
            event.What = evCommand;
            event.Command = cmCancel;
            event.InfoPtr = nullptr;
            PutEvent(event);
            ClearEvent(event);
        } else if (event.KeyCode == kbEnter) {
            event.What = evBroadcast;
            event.Command = cmDefault;
            event.InfoPtr = nullptr;
            PutEvent(event);
            ClearEvent(event);
        }
    } else if (event.What == evCommand) {
        switch (event.Command) {
            case cmOK:
            case cmCancel:
            case cmYes:
            case cmNo:
                if (State & sfModal) {
                    EndModal(event.Command);
                    ClearEvent(event);
                }
                break;
            default:
                break;
        }
    }
}

bool TDialog::Valid(uint16_t command) {
    if (command == cmCancel)
        return true;
    return TGroup::Valid(command);
}
