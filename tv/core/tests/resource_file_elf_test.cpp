// Resources behind an ELF file: the block starts where the file's last piece
// (program segment, section or a header table) ends, the image in front is
// kept byte for byte, and a damaged or truncated ELF file is refused.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "resource_file_fixture.h"
#include "temp_dir.h"

namespace {

struct ElfKind {
    bool is64;
    bool bigEndian;
    const char* name;
};
const ElfKind ElfKinds[] = {
    {false, false, "ELF32 little-endian"},
    {false, true, "ELF32 big-endian"},
    {true, false, "ELF64 little-endian"},
    {true, true, "ELF64 big-endian"},
};

// Writes value into the image's field at, in the file's byte order.
void SetField(Bytes& image, const TElfSpec& shape, size_t at, uint64_t value, size_t width) {
    for (size_t i = 0; i < width; ++i) {
        size_t shift = shape.bigEndian ? (width - 1 - i) * 8 : i * 8;
        image[at + i] = uint8_t(value >> shift);
    }
}

}  // namespace

TEST_F(ResourceFile, ResourcesBehindEachKindOfElfFile) {
    for (const ElfKind& kind : ElfKinds) {
        const Bytes image = MakeElfImage(SmallElf(kind.is64, kind.bigEndian));
        Bytes file = MakeFile({"dlg"}, image);
        ASSERT_GT(file.size(), image.size()) << kind.name;
        EXPECT_TRUE(std::equal(image.begin(), image.end(), file.begin())) << kind.name;
        EXPECT_EQ(0, std::memcmp(file.data() + image.size(), "FBPR", 4)) << kind.name;

        auto rf = OpenBytes(file);
        EXPECT_EQ(rf->Stream->Status, stOk) << kind.name;
        EXPECT_EQ(rf->BasePos(), int32_t(image.size())) << kind.name;
        EXPECT_EQ(SampleA(*rf, "dlg"), 1) << kind.name;
        TSample more(5, 0, "");
        rf->Put(&more, "more");
        Bytes again = CloseToBytes(rf);
        EXPECT_TRUE(std::equal(image.begin(), image.end(), again.begin())) << kind.name;
        auto reopened = OpenBytes(again);
        EXPECT_EQ(reopened->Count(), 2) << kind.name;
        EXPECT_EQ(SampleA(*reopened, "more"), 5) << kind.name;
    }
}

// The image ends with whichever of its pieces lies last; bytes a .bss
// section or an empty segment would claim are not part of the file.
TEST_F(ResourceFile, ElfImageEndsWithItsLastPiece) {
    struct Case {
        const char* what;
        void (*change)(TElfSpec&);
        size_t (*end)(const TElfSpec&);
    };
    const Case cases[] = {
        {"section header table last", [](TElfSpec&) {},
         [](const TElfSpec& s) { return s.ShEnd(); }},
        {"a segment behind the section header table",
         [](TElfSpec& s) {
             s.segments.push_back({1, s.ShEnd() + 8, 100});
         },
         [](const TElfSpec& s) { return s.ShEnd() + 108; }},
        {"a section behind the section header table",
         [](TElfSpec& s) {
             s.sections.push_back({1, 0, 77});
             s.sections.back().offset = s.ShEnd();
         },
         [](const TElfSpec& s) { return s.ShEnd() + 77; }},
        {"no section header table",
         [](TElfSpec& s) {
             s.sections.clear();
             s.shOffset = 0;
             s.length = s.segments[1].offset + s.segments[1].size;
         },
         [](const TElfSpec& s) { return size_t(s.segments[1].offset + s.segments[1].size); }},
        {"only the header",
         [](TElfSpec& s) {
             s.segments.clear();
             s.sections.clear();
             s.shOffset = 0;
             s.length = s.HeaderSize();
         },
         [](const TElfSpec& s) { return s.HeaderSize(); }},
    };
    for (const ElfKind& kind : ElfKinds) {
        for (const Case& c : cases) {
            TElfSpec shape = SmallElf(kind.is64, kind.bigEndian);
            c.change(shape);
            shape.length = std::max(shape.length, c.end(shape));
            Bytes image = MakeElfImage(shape);
            ASSERT_EQ(image.size(), c.end(shape)) << c.what;
            // Text behind the image is not a block: a new one starts there.
            Bytes withTail = image;
            withTail.insert(withTail.end(), {'t', 'a', 'i', 'l'});
            auto rf = OpenBytes(withTail);
            EXPECT_EQ(rf->Stream->Status, stOk) << kind.name << ": " << c.what;
            EXPECT_EQ(rf->BasePos(), int32_t(c.end(shape))) << kind.name << ": " << c.what;
        }
    }
}

// Counts too large for the header's fields are held in section 0. Section 0
// is read for them, so it stays in front of the block even when it gives no
// sections at all.
TEST_F(ResourceFile, ElfExtendedSectionCount) {
    for (const ElfKind& kind : ElfKinds) {
        const TElfSpec shape = SmallElf(kind.is64, kind.bigEndian);
        const TElfFieldOffsets f = ElfFieldOffsets(shape.is64);
        const size_t section0Size = size_t(shape.shOffset) + (shape.is64 ? 32 : 20);
        struct Case {
            uint64_t count;
            size_t imageEnd;
        };
        const size_t lastPiece = shape.sections[2].offset + shape.sections[2].size;
        for (const Case& c : {Case{shape.sections.size() + 1, shape.ShEnd()},
                              Case{0, size_t(shape.shOffset) + shape.ShEntSize()}}) {
            Bytes image = MakeElfImage(shape);
            SetField(image, shape, f.shNum, 0, 2);
            SetField(image, shape, section0Size, c.count, shape.is64 ? 8 : 4);
            ASSERT_GT(c.imageEnd, lastPiece);
            auto rf = OpenBytes(MakeFile({"k"}, image));
            EXPECT_EQ(rf->Stream->Status, stOk) << kind.name << ", count " << c.count;
            EXPECT_EQ(rf->BasePos(), int32_t(c.imageEnd)) << kind.name << ", count " << c.count;
            EXPECT_EQ(SampleA(*rf, "k"), 1) << kind.name << ", count " << c.count;
        }
    }
}

// A program linked by the toolchain: this test program itself. Its section
// header table is the last thing in it, so the block would start at its end.
TEST_F(ResourceFile, TheTestProgramIsSteppedOverWhole) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    TResourceFile rf(new TBufStream(self.c_str(), stOpenRead, 512));
    ASSERT_EQ(rf.Stream->Status, stOk);
    EXPECT_EQ(rf.Count(), 0);
    EXPECT_EQ(rf.BasePos(), int32_t(std::filesystem::file_size(self)));
}

// A damaged or truncated ELF file is refused: nothing is read behind it and
// nothing is written into it.
TEST_F(ResourceFile, DamagedOrTruncatedElfFile) {
    struct Case {
        const char* what;
        size_t field;  // an offset into the header (or 0: use fieldAt)
        uint64_t value;
        size_t width;
    };
    for (const ElfKind& kind : ElfKinds) {
        const TElfSpec shape = SmallElf(kind.is64, kind.bigEndian);
        const Bytes good = MakeFile({"one"}, MakeElfImage(shape));
        const TElfFieldOffsets f = ElfFieldOffsets(shape.is64);
        const size_t addr = shape.is64 ? 8 : 4;
        const size_t seg1 = shape.HeaderSize() + shape.PhEntSize();
        const size_t sec1 = size_t(shape.shOffset) + shape.ShEntSize();
        const Case cases[] = {
            {"unknown class", 4, 3, 1},
            {"unknown byte order", 5, 0, 1},
            {"program headers past the end", f.phOff, good.size() - 10, addr},
            {"program header entries too small", f.phEntSize, shape.PhEntSize() - 1, 2},
            {"program headers without a table", f.phOff, 0, addr},
            {"too many program headers", f.phNum, 0xFFF0, 2},
            {"segment past the end", seg1 + (shape.is64 ? 32 : 16), good.size(), addr},
            {"segment at a huge offset", seg1 + (shape.is64 ? 8 : 4), ~uint64_t(0), addr},
            {"section headers past the end", f.shOff, good.size() - 10, addr},
            {"section header entries too small", f.shEntSize, shape.ShEntSize() - 1, 2},
            {"sections without a table", f.shOff, 0, addr},
            {"too many sections", f.shNum, 0xFFFF, 2},
            {"section past the end", sec1 + (shape.is64 ? 32 : 20), good.size(), addr},
            {"header size past the end", f.ehSize, 0xFFFF, 2},
        };
        for (const Case& c : cases) {
            Bytes damaged = good;
            SetField(damaged, shape, c.field, c.value, c.width);
            auto rf = OpenBytes(damaged);
            EXPECT_EQ(rf->Stream->Status, stReadError) << kind.name << ": " << c.what;
            EXPECT_EQ(rf->Count(), 0) << kind.name << ": " << c.what;
            TSample s(1, 1, "");
            rf->Put(&s, "new");
            EXPECT_EQ(CloseToBytes(rf), damaged) << kind.name << ": " << c.what;
        }
        // Cut anywhere inside the image (from its signature on): damage.
        const size_t imageLength = shape.ShEnd();
        for (size_t n = 4; n < imageLength; ++n) {
            auto rf = OpenBytes(Bytes(good.begin(), good.begin() + ptrdiff_t(n)));
            ASSERT_EQ(rf->Stream->Status, stReadError) << kind.name << " cut at " << n;
        }
    }
}

// The writer's way on disk: an ELF program copied into a new file, the
// resources put behind it.
TEST_F(ResourceFile, ElfProgramExtendedOnDisk) {
    TempDir dir;
    const std::string name = dir.File("prog");
    const Bytes image = MakeElfImage(SmallElf(true, false));
    WriteFileBytes(name, image);
    for (const char* key : {"first", "second"}) {
        TResourceFile rf(new TBufStream(name.c_str(), stOpen, 512));
        TSample sample(9, 0, key);
        rf.Put(&sample, key);
        EXPECT_EQ(rf.Stream->Status, stOk);
    }
    Bytes file = ReadFileBytes(name);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), file.begin()));
    TResourceFile rf(new TBufStream(name.c_str(), stOpenRead, 512));
    EXPECT_EQ(rf.BasePos(), int32_t(image.size()));
    EXPECT_EQ(rf.Count(), 2);
    EXPECT_EQ(SampleA(rf, "second"), 9);
}
