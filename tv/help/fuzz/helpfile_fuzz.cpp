// Feeds arbitrary bytes to the help-file reader. The first byte chooses
// whether the checksum is repaired first, so that the checks behind it are
// reached too; the reader must never crash, hang or allocate without bound.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tv/help/helpfile.h"
#include "tv/help/helpformat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool reseal = (data[0] & 1) != 0;
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    if (reseal && bytes.size() >= helpformat::HeaderSize) {
        const uint32_t crc = helpformat::Crc32(bytes.data() + helpformat::HeaderSize,
                                               bytes.size() - helpformat::HeaderSize);
        for (int i = 0; i < 4; ++i) {
            bytes[helpformat::ChecksumOffset + std::size_t(i)] = char(crc >> (8 * i));
        }
    }
    THelpFile file(std::make_unique<TMemoryHelpInput>(std::move(bytes)));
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
    return 0;
}
