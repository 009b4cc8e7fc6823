#include "machine/console.h"

#include "machine/codepage866.h"

namespace machine {
namespace {

// The PC's colour numbers (blue = 1, red = 4) to the terminal's (red = 1, blue = 4).
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Bit 7 is ignored. Example: 1Eh has foreground 6, bright, on background 1, so it gives 90 + 3 and
// 40 + 4, the sequence ESC[0;93;44m.
void AppendAttribute(std::string& out, uint8_t attribute) {
    int fg = attribute & 0x07;
    bool bright = (attribute & 0x08) != 0;
    int bg = (attribute >> 4) & 0x07;
    out += "\x1b[0;";
    out += std::to_string((bright ? 90 : 30) + kAnsiColour[fg]);
    out += ';';
    out += std::to_string(40 + kAnsiColour[bg]);
    out += 'm';
}

}  // namespace

Console::Console(Memory& memory, HostTerminal& terminal, OutputCodepage codepage)
    : screen_(memory), terminal_(terminal), codepage_(codepage) {}

void Console::Write(std::string_view text) {
    if (!ShowsScreen()) {
        if (codepage_ == OutputCodepage::kCp866) {
            terminal_.Write(text);  // the program's bytes as DOS would store them
            return;
        }
        // Host text: UTF-8 with the host's line ends, so CR LF becomes LF.
        std::string host;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                continue;
            host += text[i];
        }
        terminal_.Write(cp866::ToUtf8(host));
        return;
    }
    for (char c : text) screen_.Teletype(uint8_t(c));
    Refresh();
}

HostKey Console::ReadKey() {
    Refresh();
    for (;;) {
        HostKey key = terminal_.ReadKey();
        if (!key.resized)
            return key;
        // The terminal changed its size: what it showed may be cut or
        // rewrapped, so the whole screen again on a cleared terminal.
        screen_shown_ = false;
        Refresh();
    }
}

std::string Console::RenderScreen() const {
    std::string out;
    // Only the first frame clears the terminal; later ones overwrite it in place.
    if (!screen_shown_)
        out += "\x1b[H\x1b[2J";
    // No attribute byte equals -1, so the first cell always sets its colours.
    int last_attribute = -1;
    for (int row = 0; row < TextScreen::kRows; ++row) {
        out += "\x1b[" + std::to_string(row + 1) + ";1H";
        for (int col = 0; col < TextScreen::kColumns; ++col) {
            uint8_t attribute = screen_.AttributeAt(row, col);
            if (attribute != last_attribute) {
                AppendAttribute(out, attribute);
                last_attribute = attribute;
            }
            cp866::AppendUtf8(out, cp866::GlyphOf(screen_.CharAt(row, col)));
        }
    }
    out += "\x1b[0m\x1b[" + std::to_string(screen_.CursorRow() + 1) + ';' +
           std::to_string(screen_.CursorColumn() + 1) + 'H';
    return out;
}

void Console::Refresh() {
    if (!ShowsScreen())
        return;
    terminal_.Write(RenderScreen());
    screen_shown_ = true;
}

void Console::Finish() {
    if (!ShowsScreen())
        return;
    Refresh();
    terminal_.Write("\x1b[0m\x1b[" + std::to_string(TextScreen::kRows) + ";1H\r\n");
}

}  // namespace machine
