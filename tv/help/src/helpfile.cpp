/*
 * Opens a help file and builds its topics on demand, checking sizes and positions before relying
 * on them. The constructor runs ReadIndex once, which leaves contexts_ and offsets_ as parallel
 * arrays in ascending order of context; GetTopic searches them and has ReadTopic parse the topic
 * found. Both parse through a BoundedReader, which keeps reads inside one byte range. The stream's
 * Status is shared by all of this: once it is not stOk, GetTopic answers every context with the
 * "no help" topic, even those that were read well before.
 */
#include "tv/help/helpfile.h"

#include <algorithm>
#include <cstring>

#include "tv/help/helpformat.h"

using namespace helpformat;

namespace {

// Reads little-endian values from [pos, limit) of the stream; any read past
// the limit, or a failed read, fails and leaves stReadError on the stream.
class BoundedReader {
public:
    // The stream is positioned only here, and later reads rely on it staying in step with pos_.
    // Two readers on one stream must therefore be used one after the other, not in turns.
    BoundedReader(TStream& in, uint32_t pos, uint32_t limit) : in_(in), pos_(pos), limit_(limit) {
        in_.Seek(int32_t(pos));
    }
    uint32_t Remaining() const { return pos_ <= limit_ ? limit_ - pos_ : 0; }

    bool Bytes(void* buf, std::size_t n) {
        // Comparing n with what remains, rather than adding it to pos_, cannot overflow. pos_
        // moves only after a successful read.
        if (n > Remaining()) {
            in_.Error(stReadError, 0);
            return false;
        }
        in_.Read(buf, n);
        if (in_.Status != stOk) {
            return false;
        }
        pos_ += uint32_t(n);
        return true;
    }
    bool U8(uint8_t& v) { return Bytes(&v, 1); }
    bool U16(uint16_t& v) {
        uint8_t b[2];
        if (!Bytes(b, 2)) {
            return false;
        }
        // Shifting makes the result independent of the host's byte order: the bytes 2Ch 01h give
        // 300.
        v = uint16_t(b[0] | b[1] << 8);
        return true;
    }
    bool U32(uint32_t& v) {
        uint8_t b[4];
        if (!Bytes(b, 4)) {
            return false;
        }
        // Each byte is widened first, because a top byte of 80h or more shifted by 24 would not
        // fit in an int.
        v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        return true;
    }
    bool Text(std::size_t n, std::string& s) {
        if (n > Remaining()) {  // checked before allocating
            in_.Error(stReadError, 0);
            return false;
        }
        s.resize(n);
        return n == 0 || Bytes(s.data(), n);
    }

private:
    TStream& in_;
    uint32_t pos_;
    uint32_t limit_;
};

// Reads the rest of the file in pieces and compares its CRC-32.
bool ChecksumMatches(BoundedReader& in, uint32_t expected) {
    char buf[4096];
    uint32_t crc = 0;
    while (in.Remaining() > 0) {
        const std::size_t n = std::min<std::size_t>(sizeof buf, in.Remaining());
        if (!in.Bytes(buf, n)) {
            return false;
        }
        crc = Crc32(buf, n, crc);
    }
    return crc == expected;
}

bool Fail(TStream& in) {
    in.Error(stReadError, 0);
    return false;
}

}  // namespace

THelpFile::THelpFile(TStream* stream) : Stream(stream) {
    if (!ReadIndex()) {
        if (Stream != nullptr) {
            Stream->Error(stReadError, 0);  // kept if the stream already had an error
        }
        // ReadIndex may have stored some entries before it met a bad one; none of them may stay.
        contexts_.clear();
        offsets_.clear();
    }
}

THelpFile::~THelpFile() {
    delete Stream;
}

bool THelpFile::ReadIndex() {
    if (Stream == nullptr || Stream->Status != stOk) {
        return false;
    }
    const int32_t streamSize = Stream->GetSize();
    if (streamSize < 0) {
        return false;
    }
    const uint32_t size = uint32_t(streamSize);
    BoundedReader header(*Stream, 0, size);
    char signature[sizeof Signature];
    uint16_t version = 0, count = 0;
    uint32_t fileSize = 0, checksum = 0;
    if (!header.Bytes(signature, sizeof signature) || !header.U16(version) || !header.U16(count) ||
        !header.U32(indexOffset_) || !header.U32(fileSize) || !header.U32(checksum)) {
        return false;
    }
    // The order matters: indexOffset_ is held against size before the subtraction, which would
    // wrap otherwise, and the checksum comes last because it reads the whole rest of the file. The
    // index must fill the file exactly to its end: with 2 topics in 200 bytes it has to start at
    // 188.
    if (std::memcmp(signature, Signature, sizeof Signature) != 0 || version != Version ||
        fileSize != size || indexOffset_ < HeaderSize || indexOffset_ > size ||
        (size - indexOffset_) != std::size_t(count) * IndexEntrySize ||
        !ChecksumMatches(header, checksum)) {
        return Fail(*Stream);
    }
    BoundedReader index(*Stream, indexOffset_, size);
    contexts_.reserve(count);
    offsets_.reserve(count);
    for (uint16_t i = 0; i < count; ++i) {
        uint16_t context = 0;
        uint32_t offset = 0;
        if (!index.U16(context) || !index.U32(offset)) {
            return false;
        }
        // Strictly ascending contexts rule out duplicates and are what the binary search in
        // GetTopic needs. The smallest topic takes 6 bytes, its head and a zero reference count,
        // and must fit before the index.
        if ((!contexts_.empty() && context <= contexts_.back()) || offset < HeaderSize ||
            offset > indexOffset_ || indexOffset_ - offset < TopicHeadSize + 2) {
            return Fail(*Stream);
        }
        contexts_.push_back(context);
        offsets_.push_back(offset);
    }
    return true;
}

std::unique_ptr<THelpTopic> THelpFile::InvalidTopic() {
    auto topic = std::make_unique<THelpTopic>();
    topic->AddParagraph({true, "No help available in this context."});
    return topic;
}

std::unique_ptr<THelpTopic> THelpFile::GetTopic(uint16_t context) {
    // Gives the first context not below the one asked for, so the test below must still compare
    // it, after ruling out the end.
    const auto it = std::lower_bound(contexts_.begin(), contexts_.end(), context);
    if (Stream == nullptr || Stream->Status != stOk || it == contexts_.end() || *it != context) {
        return InvalidTopic();
    }
    std::unique_ptr<THelpTopic> topic =
        ReadTopic(context, offsets_[std::size_t(it - contexts_.begin())]);
    if (!topic) {
        Stream->Error(stReadError, 0);
        return InvalidTopic();
    }
    return topic;
}

std::unique_ptr<THelpTopic> THelpFile::ReadTopic(uint16_t context, uint32_t offset) {
    BoundedReader in(*Stream, offset, indexOffset_);
    uint16_t storedContext = 0, paragraphs = 0;
    // The topic repeats its context, which exposes an index entry that points at another topic. A
    // paragraph takes at least 3 bytes, so a count of 1000 with fewer than 3000 bytes left is
    // refused before any is parsed.
    if (!in.U16(storedContext) || !in.U16(paragraphs) || storedContext != context ||
        std::size_t(paragraphs) * ParagraphHeadSize > in.Remaining()) {
        return nullptr;
    }
    auto topic = std::make_unique<THelpTopic>();
    // Paragraph ends in the topic's text, to check that no reference spans two.
    std::vector<std::size_t> ends;
    std::size_t textLength = 0;
    for (uint16_t i = 0; i < paragraphs; ++i) {
        uint8_t flags = 0;
        uint16_t length = 0;
        TParagraph p;
        // A flag bit other than ParagraphWrapped makes the topic count as damaged.
        if (!in.U8(flags) || !in.U16(length) || (flags & ~ParagraphWrapped) != 0 ||
            !in.Text(length, p.Text)) {
            return nullptr;
        }
        p.Wrap = (flags & ParagraphWrapped) != 0;
        textLength += length;
        ends.push_back(textLength);
        topic->AddParagraph(std::move(p));
    }
    uint16_t refs = 0;
    if (!in.U16(refs) || std::size_t(refs) * CrossRefSize > in.Remaining()) {
        return nullptr;
    }
    const std::string& text = topic->Text();
    std::size_t previousEnd = 0;
    for (uint16_t i = 0; i < refs; ++i) {
        TCrossRef r;
        if (!in.U32(r.Offset) || !in.U8(r.Length) || !in.U16(r.Ref)) {
            return nullptr;
        }
        const std::size_t start = r.Offset, end = start + r.Length;
        // In order, not overlapping, not empty, inside one paragraph and one line.
        const auto paragraphEnd = std::upper_bound(ends.begin(), ends.end(), start);
        // paragraphEnd is the first end beyond start. With ends 10 and 25, a reference at 10
        // belongs to the second paragraph, while one at 8 of length 4 ends at 12, past 10, and is
        // refused. When no line break follows, find gives npos, which is never below end.
        if (r.Length == 0 || start < previousEnd || end > textLength ||
            paragraphEnd == ends.end() || end > *paragraphEnd || text.find('\n', start) < end) {
            return nullptr;
        }
        previousEnd = end;
        topic->AddCrossRef(r);
    }
    return topic;
}

void RegisterHelpFile() {}
