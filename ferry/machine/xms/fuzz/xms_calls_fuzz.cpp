// Drives the XMS entry point with arbitrary call sequences (including arbitrary
// move structures) and checks after each call that the driver's books balance:
// the blocks' sizes and the free memory add up to the pool, no two blocks
// overlap, and 08h agrees with the pool.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "machine/memory.h"
#include "xms/xms_driver.h"

namespace {

using namespace machine;

// A small pool and few handles let a short input reach both limits.
constexpr uint32_t kPoolKb = 256;
constexpr uint32_t kHandles = 8;
constexpr FarPtr kStruct{0x0800, 0x0000};

// Reads past the end give zero, so a call that has begun can always be filled in completely.
class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    uint16_t word() { return uint16_t(byte() | (byte() << 8)); }
    uint32_t dword() { return uint32_t(word()) | (uint32_t(word()) << 16); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// Aborts in every build, unlike assert, so the fuzzer records the input as a crash.
void Check(bool ok) {
    if (!ok)
        std::abort();
}

// Rebuilds the pool's use from the handle table, one flag per KB, and compares it with the pool's
// own count and with the driver's answer.
void CheckBooks(XmsDriver& driver) {
    const auto& state = driver.state();
    uint64_t used = 0;
    std::vector<bool> taken(kPoolKb, false);
    for (uint32_t slot = 0; slot < state.handles.slots(); ++slot) {
        const auto* block = state.handles.find(xms::HandleTable::handleOf(slot));
        if (block == nullptr)
            continue;
        used += block->sizeKb;
        for (uint32_t kb = 0; kb < block->sizeKb; ++kb) {
            // The range check must come first, because the next line indexes the vector with the
            // same value.
            Check(block->start + kb < kPoolKb);
            Check(!taken[block->start + kb]);
            taken[block->start + kb] = true;
        }
    }
    Check(used + state.pool.freeKb() == kPoolKb);
    Registers r;
    r.set_ah(0x08);
    driver.call(r);
    Check(r.dx == state.pool.freeKb());
    Check(r.ax <= r.dx);
    // 08h reports A0h when nothing is free, and 0 otherwise.
    Check(r.bl() == (r.dx == 0 ? 0xA0 : 0x00));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Memory is built once and keeps its contents between inputs, while the driver starts fresh
    // for each.
    static auto memory = std::make_unique<Memory>();
    XmsDriver driver(*memory, XmsConfig{kPoolKb, kHandles, false});
    std::vector<uint16_t> handles;
    Input in(data, size);
    for (int calls = 0; calls < 256 && !in.empty(); ++calls) {
        Registers r;
        // Limits the function numbers to 00h to 0Fh.
        r.set_ah(in.byte() & 0x0F);
        const uint8_t pick = in.byte();
        // Mostly real handles, sometimes anything at all.
        r.dx = (pick & 0x80) || handles.empty() ? in.word() : handles[pick % handles.size()];
        // Sizes run from 0 to 511 KB, below and above the 256 KB pool.
        r.bx = in.word() & 0x01FF;
        if (r.ah() == 0x09)
            r.dx &= 0x00FF;
        if (r.ah() == 0x0B) {
            xms::MoveRequest req;
            req.length = in.byte() & 0x01 ? in.dword() : in.word();
            const uint8_t source = in.byte();
            const uint8_t destination = in.byte();
            // Choices below 40h give handle 0, which means conventional memory with the offset
            // read as segment:offset. Choices from F0h up take any word, and those between pick a
            // handle from the list.
            auto handleFor = [&](uint8_t choice) -> uint16_t {
                if (choice < 0x40 || handles.empty())
                    return 0;
                if (choice < 0xF0)
                    return handles[choice % handles.size()];
                return in.word();
            };
            req.sourceHandle = handleFor(source);
            req.sourceOffset = in.dword();
            req.destinationHandle = handleFor(destination);
            req.destinationOffset = in.dword();
            // The driver reads the structure through DS:SI, so it must be in memory before the
            // call.
            xms::WriteMoveRequest(*memory, kStruct.linear(), req);
            r.ds = kStruct.segment;
            r.si = kStruct.offset;
        }
        // Saved because the driver returns its result in AX and so overwrites AH.
        const uint8_t function = r.ah();
        driver.call(r);
        if (function == 0x09 && r.ax == 1)
            handles.push_back(r.dx);
        CheckBooks(driver);
    }
    return 0;
}
