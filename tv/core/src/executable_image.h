// The executable images a resource block may follow in its file: a DOS "MZ"
// image and an ELF file. Layouts in docs/FORMATS.md ("Finding the block").
#pragma once

#include <cstdint>

class TStream;

// What the bytes at one position of a stream start.
struct TImageExtent {
    enum Kind { None, Image, Damaged };
    Kind kind = None;
    int32_t length = 0;  // for Image: the bytes the image occupies from its start
};

// Looks at s from pos on, where available bytes remain. Reads only inside
// pos .. pos + available and leaves the stream's Status as it was unless the
// stream itself fails (the result is then Damaged). An image whose header
// cannot be trusted, or that claims bytes beyond available, is Damaged.
TImageExtent ExecutableImageAt(TStream& s, int32_t pos, int32_t available);
