// The ncurses program the byte benchmark compares the screen writer with: it
// shows the frames of a file recorded from kestrel, the first at start-up
// and the next one each time a byte arrives, drawn with ncurses' own
// optimisation (its front buffer, scrolling, repeats). Usage:
//   pty_ncurses_peer <frames file>
#include <curses.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cwchar>

#include "frames.h"
#include "tv/cp437.h"
#include "tv/screen_writer.h"

namespace {

void Draw(const TRecordedFrame& fr) {
    for (int y = 0; y < kPtyRows; ++y)
        for (int x = 0; x < kPtyCols; ++x) {
            TScreenCell cell = fr.cells[size_t(y) * kPtyCols + size_t(x)];
            wchar_t text[2] = {wchar_t(Cp437ToUnicode(uint8_t(cell & 0xFF))), 0};
            cchar_t c;
            short pair = short(1 + (cell >> 8));
            setcchar(&c, text, A_NORMAL, pair, nullptr);
            mvadd_wch(y, x, &c);  // the last cell answers ERR, yet is drawn
        }
    if (fr.cursorVisible) {
        curs_set(1);
        move(fr.cursorY, fr.cursorX);
    } else {
        curs_set(0);
    }
    refresh();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<TRecordedFrame> frames;
    if (argc != 2 || !ReadFrames(argv[1], frames)) {
        std::fprintf(stderr, "usage: pty_ncurses_peer <frames file>\n");
        return 2;
    }
    std::setlocale(LC_ALL, "");
    initscr();
    raw();
    noecho();
    start_color();
    if (COLORS < 16 || COLOR_PAIRS < 257) {
        endwin();
        std::fprintf(stderr, "pty_ncurses_peer: the terminal needs 16 colours\n");
        return 1;
    }
    for (int attr = 0; attr < 256; ++attr)
        init_pair(short(1 + attr), short(AnsiColorForPc(attr & 0x0F)),
                  short(AnsiColorForPc(attr >> 4)));
    for (const auto& fr : frames) {
        Draw(fr);
        char c;
        if (read(STDIN_FILENO, &c, 1) != 1)
            break;
    }
    endwin();
    return 0;
}
