// XMS moves of a 64 KB block in both directions through the driver's entry
// point, against a plain memcpy of the same bytes between the same places. At
// the end the ratio of each move to the memcpy is printed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

#include "machine/memory.h"
#include "xms/xms_driver.h"

namespace {

using machine::FarPtr;
using machine::Memory;
using machine::Registers;
using machine::XmsConfig;
using machine::XmsDriver;

constexpr uint32_t kBytes = 64 * 1024;
constexpr FarPtr kBuffer{0x1000, 0x0000};  // 10000h..1FFFFh
constexpr FarPtr kStruct{0x0800, 0x0000};

struct Machine {
    Machine() : memory(std::make_unique<Memory>()), driver(*memory, XmsConfig{}) {
        Registers r;
        r.set_ah(0x09);
        r.dx = kBytes / 1024;
        driver.call(r);
        if (r.ax != 1)
            std::abort();
        handle = r.dx;
        for (uint32_t i = 0; i < kBytes; ++i) memory->write8(kBuffer.linear() + i, uint8_t(i));
    }

    // Fills in the move structure once; the driver reads it on every call.
    void prepare(bool toExtended) {
        machine::xms::MoveRequest req;
        req.length = kBytes;
        if (toExtended) {
            req.sourceOffset = kBuffer.packed();
            req.destinationHandle = handle;
        } else {
            req.sourceHandle = handle;
            req.destinationOffset = kBuffer.packed();
        }
        machine::xms::WriteMoveRequest(*memory, kStruct.linear(), req);
    }

    uint8_t* blockBytes() {
        auto& s = driver.state();
        return s.pool.bytes(s.handles.find(handle)->start);
    }

    std::unique_ptr<Memory> memory;
    XmsDriver driver;
    uint16_t handle = 0;
};

void Move(benchmark::State& state, bool toExtended) {
    Machine m;
    m.prepare(toExtended);
    for ([[maybe_unused]] auto _ : state) {
        Registers r;
        r.set_ah(0x0B);
        r.ds = kStruct.segment;
        r.si = kStruct.offset;
        m.driver.call(r);
        if (r.ax != 1) {
            state.SkipWithError("move failed");
            break;
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kBytes);
}

void BM_XmsMoveToExtended(benchmark::State& state) {
    Move(state, true);
}
void BM_XmsMoveToConventional(benchmark::State& state) {
    Move(state, false);
}

void BM_Memcpy64K(benchmark::State& state) {
    Machine m;
    uint8_t* low = m.memory->at(kBuffer, kBytes);
    uint8_t* high = m.blockBytes();
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(low);
        benchmark::DoNotOptimize(high);
        std::memcpy(high, low, kBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kBytes);
}

BENCHMARK(BM_Memcpy64K);
BENCHMARK(BM_XmsMoveToExtended);
BENCHMARK(BM_XmsMoveToConventional);

// Prints as usual and remembers each benchmark's real time per iteration (the
// mean when repetitions are asked for).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
            if (run.run_type == Run::RT_Iteration || mean) {
                nanoseconds_[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }

    void printRatios() const {
        const auto base = nanoseconds_.find("BM_Memcpy64K");
        if (base == nanoseconds_.end() || base->second <= 0)
            return;
        for (const auto& [name, ns] : nanoseconds_) {
            if (name.rfind("BM_Xms", 0) != 0)
                continue;  // only the XMS moves copy the same 64 KB as the memcpy
            std::printf("%s / BM_Memcpy64K = %.2f\n", name.c_str(), ns / base->second);
        }
    }

private:
    std::map<std::string, double> nanoseconds_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                 : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
