// Swap-file costs: 2 KB transfers each way, and allocating the 1,000th block
// in a file that holds 999 blocks in use (the first-fit walk reads every
// header before it).
#include <benchmark/benchmark.h>

#include <memory>
#include <variant>

#include "EXT_DOS/ext_dos.h"
#include "EXT_DOS/library_state.h"
#include "EXT_DOS/swap_file.h"
#include "machine/fake_terminal.h"
#include "machine/machine_setup.h"
#include "machine/temp_directory.h"

namespace {

// A machine whose DOS version call fails, so every block goes to the swap file.
class SwapMachine {
public:
    SwapMachine() {
        machine::Settings settings;
        settings.dos_version_fails = true;
        auto built = machine::Machine::Build(settings, terminal_, dir_.str());
        computer_ = std::move(std::get<std::unique_ptr<machine::Machine>>(built));
        machine::InstallPc(&computer_->ThePc());
        ext_dos::ResetLibrary();
        ok_ = EMS_Open() == 0;
    }
    ~SwapMachine() {
        EMS_Close();
        machine::InstallPc(nullptr);
    }
    bool ok() const { return ok_; }
    const machine::DosCallCounts& calls() { return computer_->ThePc().DosServices().CallCounts(); }

private:
    machine::TempDirectory dir_;
    machine::FakeTerminal terminal_;
    std::unique_ptr<machine::Machine> computer_;
    bool ok_ = false;
};

void BM_SwapFileSend2Kb(benchmark::State& state) {
    SwapMachine m;
    EMS_Handle h = EMS_Alloc(2);
    if (!m.ok() || h == 0)
        return state.SkipWithError("no swap-file block");
    const EMS_FarPtr screen = EMS_MK_FP(0xB800, 0x0780);
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(Send_To_Ext(h, screen, 2048));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 2048);
}
BENCHMARK(BM_SwapFileSend2Kb);

void BM_SwapFileReceive2Kb(benchmark::State& state) {
    SwapMachine m;
    EMS_Handle h = EMS_Alloc(2);
    if (!m.ok() || h == 0 || Send_To_Ext(h, EMS_MK_FP(0xB800, 0x0780), 2048) != 0) {
        return state.SkipWithError("no swap-file block");
    }
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(Send_To_Mem(h, EMS_MK_FP(0xB800, 0), 2048));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 2048);
}
BENCHMARK(BM_SwapFileReceive2Kb);

// Each iteration allocates block 1,000 (1 KB) behind 999 blocks in use and
// frees it again; after the first round the freed block is reused, so every
// round walks the same 1,000 headers.
void BM_Allocate1000thBlock(benchmark::State& state) {
    SwapMachine m;
    for (int i = 0; i < 999; ++i) {
        if (EMS_Alloc(1) == 0)
            return state.SkipWithError("filling the swap file failed");
    }
    uint64_t reads = 0, seeks = 0, writes = 0, allocations = 0;
    for ([[maybe_unused]] auto _ : state) {
        uint64_t r0 = m.calls().reads, s0 = m.calls().seeks, w0 = m.calls().writes;
        EMS_Handle h = ALLOC_OF_FILE(1024);
        reads += m.calls().reads - r0;
        seeks += m.calls().seeks - s0;
        writes += m.calls().writes - w0;
        ++allocations;
        state.PauseTiming();
        if (h == 0 || FILE_FREE(h) != 0)
            state.SkipWithError("allocation failed");
        state.ResumeTiming();
    }
    state.counters["reads_per_alloc"] = double(reads) / double(allocations);
    state.counters["seeks_per_alloc"] = double(seeks) / double(allocations);
    state.counters["writes_per_alloc"] = double(writes) / double(allocations);
}
BENCHMARK(BM_Allocate1000thBlock)->Unit(benchmark::kMicrosecond);

}  // namespace


