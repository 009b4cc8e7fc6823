/*
 * Builds small executable images in memory, in MZ form and in 32-bit or 64-bit ELF form of either
 * byte order. The images start as a filler pattern, and the headers and tables are then written
 * over it. For ELF, SmallElf describes a consistent layout as a TElfSpec, which a caller may
 * change before MakeElfImage turns it into bytes. The same offset table serves the builder and
 * callers that want to patch a header field.
 */
#include "sample_images.h"

#include <algorithm>

// The length must be at least 6, because the header fields are written without a check.
TImageBytes MakeMzImage(size_t length) {
    TImageBytes image(length);
    for (size_t i = 0; i < length; ++i) {
        image[i] = uint8_t(i * 13 + 1);
    }
    // The page count includes a partly filled last page, and a remainder of 0 means that page is
    // full. A length of 1000 gives 2 pages and 488, since 512 + 488 = 1000; 1024 gives 2 pages and
    // 0.
    uint16_t pages = uint16_t((length + 511) / 512);
    uint16_t last = uint16_t(length % 512);
    image[0] = 'M';
    image[1] = 'Z';
    image[2] = uint8_t(last);
    image[3] = uint8_t(last >> 8);
    image[4] = uint8_t(pages);
    image[5] = uint8_t(pages >> 8);
    return image;
}

namespace {

class Writer {
public:
    Writer(TImageBytes& target, bool bigEndianFields) : bytes(target), bigEndian(bigEndianFields) {}
    // Writes the low bytes of the value in the chosen byte order: 0x0102 with width 2 becomes 01
    // 02 in big-endian and 02 01 in little-endian form. The field must lie inside the image.
    void Put(size_t at, uint64_t value, size_t width) {
        for (size_t i = 0; i < width; ++i) {
            size_t shift = bigEndian ? (width - 1 - i) * 8 : i * 8;
            bytes[at + i] = uint8_t(value >> shift);
        }
    }

private:
    TImageBytes& bytes;
    bool bigEndian;
};

}  // namespace

// The values are assigned by position, so their order must match the members of TElfFieldOffsets.
TElfFieldOffsets ElfFieldOffsets(bool is64) {
    if (is64) {
        return {32, 40, 52, 54, 56, 58, 60};
    }
    return {28, 32, 40, 42, 44, 46, 48};
}

TElfSpec SmallElf(bool is64, bool bigEndian) {
    TElfSpec shape;
    shape.is64 = is64;
    shape.bigEndian = bigEndian;
    shape.segments = {{1, 0, 0}, {1, 0, 0}, {0x6474e551, 0, 0}};  // the last: a stack segment
    // Asked for only after all three segments are listed, because the end of the program header
    // table depends on their number.
    const size_t code = shape.PhEnd();
    shape.segments[0] = {1, 0, code};
    shape.segments[1] = {1, code, 300};
    // The second section has a size of 4096, yet the third starts at the same offset: its size
    // takes no room in the file and must not be added to the layout.
    shape.sections = {{1, code, 300}, {8, code + 300, 4096}, {2, code + 300, 123}};
    // Rounds up to a multiple of 8. In the 64-bit form code is 64 + 3 * 56 = 232, the data ends at
    // 655 and the table starts at 656.
    shape.shOffset = (code + 300 + 123 + 7) / 8 * 8;
    shape.length = shape.ShEnd();
    return shape;
}

TImageBytes MakeElfImage(const TElfSpec& shape) {
    // The image grows to hold both tables even when the spec asks for less, so the writes below
    // stay inside it.
    size_t length = std::max({shape.length, shape.PhEnd(), shape.ShEnd()});
    TImageBytes image(length);
    for (size_t i = 0; i < length; ++i) {
        image[i] = uint8_t(i * 7 + 3);
    }
    Writer w(image, shape.bigEndian);
    const size_t addr = shape.is64 ? 8 : 4;
    // The header is cleared of filler first, so fields that are not set below read as zero.
    std::fill(image.begin(), image.begin() + ptrdiff_t(shape.HeaderSize()), 0);
    image[0] = 0x7F;
    image[1] = 'E';
    image[2] = 'L';
    image[3] = 'F';
    image[4] = shape.is64 ? 2 : 1;
    image[5] = shape.bigEndian ? 2 : 1;
    image[6] = 1;                      // version
    w.Put(16, 2, 2);                   // an executable
    w.Put(18, shape.is64 ? 62 : 3, 2);  // its machine
    w.Put(20, 1, 4);                   // version
    const TElfFieldOffsets f = ElfFieldOffsets(shape.is64);
    w.Put(f.phOff, shape.segments.empty() ? 0 : shape.HeaderSize(), addr);
    w.Put(f.shOff, shape.shOffset, addr);
    w.Put(f.ehSize, shape.HeaderSize(), 2);
    w.Put(f.phEntSize, shape.PhEntSize(), 2);
    w.Put(f.phNum, shape.segments.size(), 2);
    w.Put(f.shEntSize, shape.ShEntSize(), 2);
    // The extra entry is the null section, which the spec does not list. Without a table the count
    // is 0, whatever sections the spec has.
    w.Put(f.shNum, shape.shOffset == 0 ? 0 : shape.sections.size() + 1, 2);
    for (size_t i = 0; i < shape.segments.size(); ++i) {
        const TElfPiece& p = shape.segments[i];
        size_t at = shape.HeaderSize() + i * shape.PhEntSize();
        std::fill(image.begin() + ptrdiff_t(at), image.begin() + ptrdiff_t(at + shape.PhEntSize()),
                  0);
        w.Put(at, p.type, 4);
        // The two forms order their fields differently, so the offsets are chosen per form and not
        // scaled by the address size.
        w.Put(at + (shape.is64 ? 8 : 4), p.offset, addr);
        w.Put(at + (shape.is64 ? 32 : 16), p.size, addr);  // file size
        w.Put(at + (shape.is64 ? 40 : 20), p.size, addr);  // memory size
    }
    if (shape.shOffset != 0) {
        for (size_t i = 0; i <= shape.sections.size(); ++i) {
            size_t at = size_t(shape.shOffset) + i * shape.ShEntSize();
            std::fill(image.begin() + ptrdiff_t(at),
                      image.begin() + ptrdiff_t(at + shape.ShEntSize()), 0);
            if (i == 0) {
                continue;  // the null section
            }
            // Entry 0 is the null section, so entry i describes sections[i - 1].
            const TElfPiece& p = shape.sections[i - 1];
            w.Put(at + 4, p.type, 4);
            w.Put(at + (shape.is64 ? 24 : 16), p.offset, addr);
            w.Put(at + (shape.is64 ? 32 : 20), p.size, addr);
        }
    }
    return image;
}
