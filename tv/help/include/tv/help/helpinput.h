// What the help-file reader needs of a stream: positioned reads of a file of
// known size, and an error state that stays set once a read went wrong.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class THelpInput {
public:
    virtual ~THelpInput() = default;
    virtual uint32_t GetSize() = 0;
    virtual void Seek(uint32_t pos) = 0;
    // Reads exactly n bytes or fails.
    virtual bool Read(void* buf, std::size_t n) = 0;
    // Marks the input damaged; Ok() is false from then on.
    virtual void Error() = 0;
    virtual bool Ok() const = 0;
};

// A help file held in memory (tests, fuzzing, files read whole).
class TMemoryHelpInput : public THelpInput {
public:
    explicit TMemoryHelpInput(std::string bytes) : bytes_(std::move(bytes)) {}
    uint32_t GetSize() override;
    void Seek(uint32_t pos) override { pos_ = pos; }
    bool Read(void* buf, std::size_t n) override;
    void Error() override { ok_ = false; }
    bool Ok() const override { return ok_; }

private:
    std::string bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};
