// The picture of a drawn dialog (design_show.h) as an SVG image: a grid of
// cells, each cell's background a rectangle in the screen's colour and its
// character in a monospace font in the foreground colour. Line-drawing,
// shade and block characters are drawn as shapes of their own, so that a
// frame joins from cell to cell whatever font the viewer has. The result is
// a value.
#pragma once

#include <string>

#include "kestrelc/design_show.h"

// The size of one cell in the picture, in SVG user units (pixels).
inline constexpr int svgCellWidth = 10;
inline constexpr int svgCellHeight = 20;

// The picture as a standalone SVG document (UTF-8, one element a line), of
// Width * svgCellWidth by Height * svgCellHeight pixels. Every non-blank cell
// is one element in the cell's foreground colour: a <text> centred in the
// cell on its baseline, or a <use> of a shape at the cell's top-left corner.
std::string PictureSvg(const TShownDialog& picture);
