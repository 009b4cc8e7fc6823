// Reads help files in the framework's help-file format (tv/help/helpformat.h).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "tv/help/helpinput.h"
#include "tv/help/helptopic.h"

class THelpFile {
public:
    // Reads and checks the header and the index. A file that is damaged (wrong
    // signature or version, a size that does not match, an index outside the
    // file, unsorted or repeated contexts, a topic position outside the topic
    // area) leaves the input's status not ok; the object stays usable and
    // answers every context with the "no help" topic.
    explicit THelpFile(std::unique_ptr<THelpInput> input);

    bool Ok() const { return input_->Ok(); }
    THelpInput& Input() { return *input_; }

    // The topic of a context number. A context the file does not hold, or a
    // file found damaged, gives InvalidTopic(); a topic that turns out damaged
    // also marks the input's status.
    std::unique_ptr<THelpTopic> GetTopic(uint16_t context);
    // The short topic "No help available in this context.".
    static std::unique_ptr<THelpTopic> InvalidTopic();

    // The context numbers the file holds, in ascending order.
    const std::vector<uint16_t>& Contexts() const { return contexts_; }

private:
    bool ReadIndex();
    std::unique_ptr<THelpTopic> ReadTopic(uint16_t context, uint32_t offset);

    std::unique_ptr<THelpInput> input_;
    uint32_t indexOffset_ = 0;
    std::vector<uint16_t> contexts_;
    std::vector<uint32_t> offsets_;
};

// Registers the stream types of the help classes. The help file holds plain
// records rather than stream objects, so there is nothing to register; the
// call is kept for the start-up order of applications.
void RegisterHelpFile();
