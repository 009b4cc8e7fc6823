// The standard application palettes (63 entries each), for applications that
// extend them with entries of their own.
#pragma once

#include <cstddef>

#include "tv/palette.h"
#include "tv/program.h"

constexpr size_t appPaletteSize = 63;
// apColor, apBlackWhite or apMonochrome.
TPalette StandardAppPalette(int which);
