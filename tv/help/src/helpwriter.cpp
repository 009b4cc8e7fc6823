/*
 * Turns a map of topics into the bytes of a help file: header, topic bodies, then an index of
 * contexts and offsets. Each topic is checked before it is written, because the writing code
 * narrows sizes to the field widths without looking at them. Body and index are built apart, since
 * the header in front of them needs their sizes and checksum.
 */
#include "tv/help/helpwriter.h"

#include <limits>

#include "tv/help/helpformat.h"

using namespace helpformat;

namespace {

void PutU8(std::string& out, uint8_t v) {
    out += char(v);
}
// Numbers are stored low byte first: 0x1234 becomes 0x34, 0x12.
void PutU16(std::string& out, uint16_t v) {
    out += char(v & 0xFF);
    out += char(v >> 8);
}
void PutU32(std::string& out, uint32_t v) {
    PutU16(out, uint16_t(v & 0xFFFF));
    PutU16(out, uint16_t(v >> 16));
}

// Cross references must be in ascending order, not empty, not overlapping, and each within one
// line of one paragraph. Offsets count from the start of the topic's whole text. After paragraphs
// of 40 and 11 bytes, offset 42 with length 7 passes, but offset 38 with length 7 ends at 45,
// beyond the first paragraph, and is refused.
bool CheckTopic(const THelpTopic& topic, std::string& error) {
    if (topic.Paragraphs().size() > MaxCount || topic.CrossRefs().size() > MaxCount) {
        error = "too many paragraphs or cross references";
        return false;
    }
    std::size_t start = 0;
    std::size_t paragraph = 0;
    std::size_t previousEnd = 0;
    const std::string& text = topic.Text();
    for (const TParagraph& p : topic.Paragraphs()) {
        if (p.Text.size() > MaxParagraphLength) {
            error = "paragraph longer than 65535 bytes";
            return false;
        }
    }
    for (const TCrossRef& r : topic.CrossRefs()) {
        const std::size_t refStart = r.Offset, refEnd = refStart + r.Length;
        // Moves on to the paragraph holding refStart, with start as its offset. Neither is reset
        // between references, which works because they must ascend.
        while (paragraph < topic.Paragraphs().size() &&
               start + topic.Paragraphs()[paragraph].Text.size() <= refStart) {
            start += topic.Paragraphs()[paragraph++].Text.size();
        }
        // The test for running out of paragraphs has to precede the indexing. If no line break
        // follows, find returns npos, which is never below refEnd.
        if (r.Length == 0 || refStart < previousEnd || paragraph == topic.Paragraphs().size() ||
            refEnd > start + topic.Paragraphs()[paragraph].Text.size() ||
            text.find('\n', refStart) < refEnd) {
            error = "misplaced cross reference";
            return false;
        }
        previousEnd = refEnd;
    }
    return true;
}

void PutTopic(std::string& out, uint16_t context, const THelpTopic& topic) {
    PutU16(out, context);
    PutU16(out, uint16_t(topic.Paragraphs().size()));
    for (const TParagraph& p : topic.Paragraphs()) {
        PutU8(out, p.Wrap ? ParagraphWrapped : 0);
        PutU16(out, uint16_t(p.Text.size()));
        out += p.Text;
    }
    PutU16(out, uint16_t(topic.CrossRefs().size()));
    for (const TCrossRef& r : topic.CrossRefs()) {
        PutU32(out, r.Offset);
        PutU8(out, r.Length);
        PutU16(out, r.Ref);
    }
}

}  // namespace

// On failure, error says why and bytes is left as it was. The map iterates in ascending order of
// context, which gives the sorted index that the reader insists on.
bool BuildHelpFile(const std::map<uint16_t, THelpTopic>& topics, std::string& bytes,
                   std::string& error) {
    std::string body;
    std::string index;
    for (const auto& [context, topic] : topics) {
        if (!CheckTopic(topic, error)) {
            error = "topic " + std::to_string(context) + ": " + error;
            return false;
        }
        // Offsets count from the start of the file, so the fields written below must add up to
        // HeaderSize.
        const std::size_t offset = HeaderSize + body.size();
        if (offset > std::numeric_limits<uint32_t>::max()) {
            error = "help file larger than 4 GiB";
            return false;
        }
        PutU16(index, context);
        PutU32(index, uint32_t(offset));
        PutTopic(body, context, topic);
    }
    const std::size_t indexOffset = HeaderSize + body.size();
    const std::size_t size = indexOffset + index.size();
    if (size > std::numeric_limits<uint32_t>::max() || topics.size() > MaxCount) {
        error = "help file too large";
        return false;
    }
    bytes.assign(Signature, sizeof Signature);
    PutU16(bytes, Version);
    PutU16(bytes, uint16_t(topics.size()));
    PutU32(bytes, uint32_t(indexOffset));
    PutU32(bytes, uint32_t(size));
    // One running checksum over body and index, in file order; the header is not covered.
    uint32_t crc = Crc32(body.data(), body.size());
    crc = Crc32(index.data(), index.size(), crc);
    PutU32(bytes, crc);
    bytes += body;
    bytes += index;
    return true;
}
