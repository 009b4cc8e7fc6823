// A check of the screen writer for tests: every frame goes through a writer
// and the tests' terminal model, and the model must then show the frame.
#pragma once

#include <string>

#include "tv/screen_writer.h"
#include "tv/terminal_model.h"

// What a terminal shows of a cell: character 0 as a space, and of a blank
// only its background (a space shows no foreground).
TScreenCell SeenCell(TScreenCell cell);

// The first cell (row by row) of a w x h corner where the model does not
// show the frame (cols wide), as "x,y: shows 0x...., the frame has 0x....";
// empty when it shows it all.
std::string FirstDifference(const TerminalModel& term, const TScreenCell* cells, int cols, int w,
                            int h);

class TScreenReplay {
public:
    TScreenReplay(TPoint termSize, TScreenCaps caps)
        : size_(termSize), caps_(caps), writer_(caps), term_(termSize.X, termSize.Y) {}

    // Sends the frame; empty when the model then shows it (and the cursor),
    // else what went wrong.
    std::string Present(const TScreenCell* cells, int cols, int rows, TPoint cursor,
                        bool cursorVisible);
    const TerminalModel& Terminal() const { return term_; }
    // "80x25 with REP and erase" and the like, for messages.
    std::string Name() const;

private:
    TPoint size_;
    TScreenCaps caps_;
    TScreenWriter writer_;
    TerminalModel term_;
};
