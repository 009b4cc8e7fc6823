// Executable images for the tests of files that carry resources behind an
// image: a DOS "MZ" image and ELF files of both classes and byte orders,
// built from a description so that each test can place, damage or cut the
// pieces it is about. The images are plain byte vectors owned by the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

using TImageBytes = std::vector<uint8_t>;

// An "MZ" image of the given length (at least 6) with a consistent header;
// the other bytes are a pattern.
TImageBytes MakeMzImage(size_t length);

// A piece of an ELF file: a segment (program header) or a section.
struct TElfPiece {
    uint32_t type = 1;  // for sections: 1 program bits, 8 no bits (.bss)
    uint64_t offset = 0;
    uint64_t size = 0;
};

// The layout of an ELF file. The header is at 0, the program header table
// right behind it, then the pieces' bytes (a pattern); the section header
// table (the null section first, then sections) at shOffset.
struct TElfSpec {
    bool is64 = true;
    bool bigEndian = false;
    std::vector<TElfPiece> segments;
    std::vector<TElfPiece> sections;
    uint64_t shOffset = 0;
    size_t length = 0;  // the file's length; at least the end of every part

    size_t HeaderSize() const { return is64 ? 64 : 52; }
    size_t PhEntSize() const { return is64 ? 56 : 32; }
    size_t ShEntSize() const { return is64 ? 64 : 40; }
    size_t PhEnd() const { return HeaderSize() + segments.size() * PhEntSize(); }
    size_t ShEnd() const { return size_t(shOffset) + (sections.size() + 1) * ShEntSize(); }
};

// A small ELF file as a linker lays it out: two segments over the header and
// the code, a code section, a .bss section, a symbol table section, and the
// section header table last (so the file ends with it).
TElfSpec SmallElf(bool is64, bool bigEndian);

TImageBytes MakeElfImage(const TElfSpec& shape);

// Byte offsets of header fields, for tests that damage them.
struct TElfFieldOffsets {
    size_t phOff, shOff, ehSize, phEntSize, phNum, shEntSize, shNum;
};
TElfFieldOffsets ElfFieldOffsets(bool is64);
