// Palettes: a view's colour indexes are looked up in its own palette, the
// result in its owner's palette, and so on up to the application, whose
// palette holds the attribute bytes.
#pragma once

#include <cstdint>
#include <string_view>

// Entry i (1-based) is the character at index i - 1. An empty palette passes
// indexes through unchanged.
using TPalette = std::string_view;

// Shown for an index that a palette does not have, so that the mistake shows.
constexpr uint8_t errorAttr = 0xCF;
