// Reads help files in the framework's help-file format (tv/help/helpformat.h)
// from a stream.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "tv/help/helptopic.h"
#include "tv/object.h"
#include "tv/stream.h"

class THelpFile : public TObject {
public:
    // The help file's stream, owned: destroying the help file closes it.
    // Its Status tells whether the file is usable.
    TStream* Stream;

    // Takes the stream (already open for reading) and reads and checks the
    // header, the checksum and the index. A damaged file (wrong signature or
    // version, a size or checksum that does not match, an index outside the
    // file, unsorted or repeated contexts, a topic position outside the topic
    // area) leaves Stream->Status not stOk (stReadError); so does a stream
    // that could not be opened (its own error). The object stays usable and
    // answers every context with the "no help" topic.
    explicit THelpFile(TStream* stream);
    ~THelpFile() override;
    THelpFile(const THelpFile&) = delete;
    THelpFile& operator=(const THelpFile&) = delete;

    // The topic of a context number, never nil. A context the file does not
    // hold, or a file found damaged, gives InvalidTopic(); a topic that turns
    // out damaged also sets Stream->Status to stReadError.
    std::unique_ptr<THelpTopic> GetTopic(uint16_t context);
    // The short topic "No help available in this context.".
    static std::unique_ptr<THelpTopic> InvalidTopic();

    // The context numbers the file holds, in ascending order.
    const std::vector<uint16_t>& Contexts() const { return contexts_; }

private:
    bool ReadIndex();
    std::unique_ptr<THelpTopic> ReadTopic(uint16_t context, uint32_t offset);

    uint32_t indexOffset_ = 0;
    std::vector<uint16_t> contexts_;
    std::vector<uint32_t> offsets_;
};

// Registers the stream types of the help classes. The help file holds plain
// records rather than stream objects, so there is nothing to register; the
// call is kept for the start-up order of applications.
void RegisterHelpFile();
