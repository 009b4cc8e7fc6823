#include "executable_image.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "tv/stream.h"

namespace {

// ---- "MZ": the length from the header's page count and last-page bytes ------

constexpr int32_t MzPageSize = 512;
constexpr int32_t MzHeaderBytes = 6;  // "MZ", last-page bytes, page count

TImageExtent MzImage(const uint8_t* head, int32_t headBytes, int32_t available) {
    if (headBytes < MzHeaderBytes) {
        return {TImageExtent::Damaged, 0};
    }
    uint16_t lastPageBytes = uint16_t(head[2] | head[3] << 8);
    uint16_t pageCount = uint16_t(head[4] | head[5] << 8);
    int32_t length = int32_t(pageCount) * MzPageSize;
    int32_t last = lastPageBytes % MzPageSize;
    if (last != 0) {
        length -= MzPageSize - last;
    }
    // An image shorter than its own header (a block behind it would overwrite
    // the header) or longer than the file is damaged.
    if (length < MzHeaderBytes || length > available) {
        return {TImageExtent::Damaged, 0};
    }
    return {TImageExtent::Image, length};
}

// ---- ELF: the end of its header, program segments, sections and tables -----

constexpr uint8_t ElfClass32 = 1, ElfClass64 = 2;
constexpr uint8_t ElfLittleEndian = 1, ElfBigEndian = 2;
// Sections that occupy no file bytes: the inactive kind (section 0 among
// them, whose size field may hold the section count) and the kind of .bss.
constexpr uint32_t ShtNull = 0, ShtNoBits = 8;
constexpr uint16_t PnXNum = 0xFFFF;  // program header count held in section 0

// The field offsets and sizes of one ELF class.
struct ElfLayout {
    int32_t headerSize;
    int32_t addrSize;  // 4 or 8: offsets and sizes
    int32_t phOff, shOff, ehSize, phEntSize, phNum, shEntSize, shNum;
    int32_t minPhEntSize, pOffset, pFileSz;
    int32_t minShEntSize, shType, shOffset, shSize, shInfo;
};
constexpr ElfLayout Elf32{52, 4, 28, 32, 40, 42, 44, 46, 48, 32, 4, 16, 40, 4, 16, 20, 28};
constexpr ElfLayout Elf64{64, 8, 32, 40, 52, 54, 56, 58, 60, 56, 8, 32, 64, 4, 24, 32, 44};

// Reads the image's tables inside pos .. pos + available; every offset and
// count is checked against available before it is used.
class ElfReader {
public:
    ElfReader(TStream& stream, int32_t start, int32_t bytes, const ElfLayout& layout,
              bool bigEndianFields)
        : s(stream),
          pos(start),
          available(uint64_t(bytes)),
          l(layout),
          bigEndian(bigEndianFields) {}

    TImageExtent Extent() {
        uint8_t header[64];
        if (available < uint64_t(l.headerSize) || !ReadAt(0, header, size_t(l.headerSize))) {
            return Damage();
        }
        uint64_t end = 0;
        if (!Extend(0, std::max<uint64_t>(uint64_t(l.headerSize), Field(header + l.ehSize, 2)),
                    end)) {
            return Damage();
        }
        uint64_t phOff = Field(header + l.phOff, l.addrSize);
        uint64_t shOff = Field(header + l.shOff, l.addrSize);
        uint64_t phEntSize = Field(header + l.phEntSize, 2);
        uint64_t phNum = Field(header + l.phNum, 2);
        uint64_t shEntSize = Field(header + l.shEntSize, 2);
        uint64_t shNum = Field(header + l.shNum, 2);

        if (shOff != 0) {
            // Section 0 is read for the counts, so it belongs to the image
            // whatever the counts say.
            if (shEntSize < uint64_t(l.minShEntSize) || !Extend(shOff, shEntSize, end)) {
                return Damage();
            }
            // Extended numbering: counts too large for the header are held
            // in section 0's size and info fields.
            uint8_t section0[64];
            if (!ReadAt(shOff, section0, size_t(l.minShEntSize))) {
                return Damage();
            }
            if (shNum == 0) {
                shNum = Field(section0 + l.shSize, l.addrSize);
            }
            if (phNum == PnXNum) {
                phNum = Field(section0 + l.shInfo, 4);
            }
        } else if (shNum != 0) {
            return Damage();
        }
        if (phNum != 0 && (phOff == 0 || phEntSize < uint64_t(l.minPhEntSize))) {
            return Damage();
        }
        if (!Table(phOff, phNum, phEntSize, end) || !Table(shOff, shNum, shEntSize, end)) {
            return Damage();
        }
        for (uint64_t i = 0; i < phNum; ++i) {
            uint8_t entry[56];
            if (!ReadAt(phOff + i * phEntSize, entry, size_t(l.minPhEntSize)) ||
                !Extend(Field(entry + l.pOffset, l.addrSize), Field(entry + l.pFileSz, l.addrSize),
                        end)) {
                return Damage();
            }
        }
        for (uint64_t i = 0; i < shNum; ++i) {
            uint8_t entry[64];
            if (!ReadAt(shOff + i * shEntSize, entry, size_t(l.minShEntSize))) {
                return Damage();
            }
            uint64_t type = Field(entry + l.shType, 4);
            if (type != ShtNull && type != ShtNoBits &&
                !Extend(Field(entry + l.shOffset, l.addrSize), Field(entry + l.shSize, l.addrSize),
                        end)) {
                return Damage();
            }
        }
        return {TImageExtent::Image, int32_t(end)};
    }

private:
    static TImageExtent Damage() { return {TImageExtent::Damaged, 0}; }

    uint64_t Field(const uint8_t* p, int32_t bytes) const {
        uint64_t v = 0;
        for (int32_t i = 0; i < bytes; ++i) {
            int32_t at = bigEndian ? i : bytes - 1 - i;
            v = v << 8 | p[at];
        }
        return v;
    }
    // offset .. offset + length lies inside the image's bytes.
    bool Fits(uint64_t offset, uint64_t length) const {
        return offset <= available && length <= available - offset;
    }
    // A table of count entries of entSize bytes; its end extends end.
    bool Table(uint64_t offset, uint64_t count, uint64_t entSize, uint64_t& end) const {
        if (count == 0) {
            return true;
        }
        if (entSize != 0 && count > available / entSize) {
            return false;
        }
        return Extend(offset, count * entSize, end);
    }
    // The bytes offset .. offset + length belong to the image: they must be
    // present. Empty pieces (a stack segment, say) occupy nothing.
    bool Extend(uint64_t offset, uint64_t length, uint64_t& end) const {
        if (length == 0) {
            return true;
        }
        if (!Fits(offset, length)) {
            return false;
        }
        end = std::max(end, offset + length);
        return true;
    }
    bool ReadAt(uint64_t offset, uint8_t* buf, size_t count) {
        if (!Fits(offset, count)) {
            return false;
        }
        s.Seek(pos + int32_t(offset));
        s.Read(buf, count);
        return s.Status == stOk;
    }

    TStream& s;
    int32_t pos;
    uint64_t available;
    const ElfLayout& l;
    bool bigEndian;
};

TImageExtent ElfImage(TStream& s, int32_t pos, int32_t available, const uint8_t* ident,
                      int32_t identBytes) {
    if (identBytes < 6) {
        return {TImageExtent::Damaged, 0};
    }
    uint8_t elfClass = ident[4];
    uint8_t data = ident[5];
    if ((elfClass != ElfClass32 && elfClass != ElfClass64) ||
        (data != ElfLittleEndian && data != ElfBigEndian)) {
        return {TImageExtent::Damaged, 0};
    }
    ElfReader reader(s, pos, available, elfClass == ElfClass32 ? Elf32 : Elf64,
                     data == ElfBigEndian);
    return reader.Extent();
}

}  // namespace

TImageExtent ExecutableImageAt(TStream& s, int32_t pos, int32_t available) {
    std::array<uint8_t, 6> head{};
    int32_t headBytes = std::min<int32_t>(available, int32_t(head.size()));
    if (headBytes < 2) {
        return {};
    }
    s.Seek(pos);
    s.Read(head.data(), size_t(headBytes));
    if (s.Status != stOk) {
        return {TImageExtent::Damaged, 0};
    }
    if (head[0] == 'M' && head[1] == 'Z') {
        return MzImage(head.data(), headBytes, available);
    }
    if (headBytes >= 4 && std::memcmp(head.data(),
                                      "\x7F"
                                      "ELF",
                                      4) == 0) {
        return ElfImage(s, pos, available, head.data(), headBytes);
    }
    return {};
}
