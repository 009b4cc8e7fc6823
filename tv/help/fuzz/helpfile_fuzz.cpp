// Feeds damaged help files to the reader, which must never crash, hang or
// allocate without bound. The first input byte chooses how the rest is used:
//   bit 1 set: as patches (position, value byte pairs) on a good built-in
//              file, so that short runs reach the checks behind the header;
//   bit 1 clear: as the file itself;
//   bit 0 set: the checksum is repaired afterwards, so that the structural
//              checks behind it are reached too.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "tv/file_streams.h"
#include "tv/help/helpfile.h"
#include "tv/help/helpformat.h"
#include "tv/help/helpwriter.h"

namespace {

const std::string& GoodFile() {
    static const std::string bytes = [] {
        std::map<uint16_t, THelpTopic> topics;
        topics[1].AddParagraph({true, "Choose Save As to save under a new name."});
        topics[1].AddParagraph({false, "  F2   Save\n  F3   Open"});
        topics[1].AddCrossRef({2, 7, 7});
        topics[1].AddCrossRef({1, 43, 2});
        topics[2].AddParagraph({true, "Save As asks for a name. Back to the index."});
        topics[2].AddCrossRef({1, 33, 5});
        topics[300].AddParagraph({true, ""});
        std::string out, error;
        BuildHelpFile(topics, out, error);
        return out;
    }();
    return bytes;
}

void Reseal(std::string& bytes) {
    if (bytes.size() < helpformat::HeaderSize) {
        return;
    }
    const uint32_t crc = helpformat::Crc32(bytes.data() + helpformat::HeaderSize,
                                           bytes.size() - helpformat::HeaderSize);
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[helpformat::ChecksumOffset + i] = char(crc >> (8 * i));
    }
}

void Exercise(THelpFile& file) {
    std::vector<uint16_t> contexts = file.Contexts();
    contexts.push_back(0);
    contexts.push_back(0xFFFF);
    for (uint16_t context : contexts) {
        const auto topic = file.GetTopic(context);
        for (int width : {1, 7, 78}) {
            const int lines = topic->NumLines(width);
            for (int i = 0; i < lines && i < 200; ++i) {
                (void)topic->GetLine(i, width);
            }
            for (int i = 0; i < topic->GetNumCrossRefs(); ++i) {
                TPoint loc{};
                uint8_t length = 0;
                uint16_t ref = 0;
                topic->GetCrossRef(i, width, loc, length, ref);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const uint8_t mode = data[0];
    std::string bytes;
    if (mode & 2) {
        bytes = GoodFile();
        for (std::size_t i = 1; i + 1 < size; i += 2) {
            bytes[data[i] % bytes.size()] = char(data[i + 1]);
        }
        if (mode & 4) {
            bytes.resize(bytes.size() - (mode >> 3) % bytes.size());
        }
    } else {
        bytes.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    }
    if (mode & 1) {
        Reseal(bytes);
    }
    THelpFile file(new TMemoryStream(bytes.data(), bytes.size()));
    Exercise(file);
    return 0;
}
