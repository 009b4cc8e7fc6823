// The dialog of a design drawn as it looks when tried: the designer's own
// application runs on an off-screen terminal, loads the design as Load does,
// starts Try (the real trial, with the controls' own drawing) and takes the
// dialog's cells from the screen. The picture is at most the screen's size,
// 80 columns by 48 rows below the menu bar; a larger dialog is cut there.
// Everything handed out is a value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The cells of the drawn dialog, row by row.
struct TShownDialog {
    int Width = 0, Height = 0;
    // Code page 437 character in the low byte, attribute in the high byte.
    std::vector<uint16_t> Cells;
    // The dialog did not fit on the screen and was cut to Width x Height.
    bool Cut = false;
};

struct TShowResult {
    // Empty when the dialog was drawn; otherwise one line naming the file and
    // the reason.
    std::string Error;
    TShownDialog Picture;
};

// Loads the design file path into a fresh designer (which lives for this
// call only) and draws its trial. No design state may exist during the call.
TShowResult ShowDesignFile(const std::string& path);

// The picture as UTF-8 text, one line a row; with color, each change of
// attribute as the terminal's colour sequence and every row ending with the
// reset sequence.
std::string PictureText(const TShownDialog& picture, bool color);
