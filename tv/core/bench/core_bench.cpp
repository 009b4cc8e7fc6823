// Object streams and resource files under load.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "sample_types.h"
#include "temp_dir.h"
#include "tv/file_streams.h"
#include "tv/resource_file.h"

namespace {

constexpr int ObjectCount = 10000;

void WriteObjects(TStream& s) {
    for (int i = 0; i < ObjectCount; ++i) {
        TSample sample(int16_t(i), i * 3, "item");
        s.Put(&sample);
    }
}

int64_t ReadObjects(TStream& s) {
    int64_t sum = 0;
    for (int i = 0; i < ObjectCount; ++i) {
        std::unique_ptr<TObject> obj(s.Get());
        sum += static_cast<TSample*>(obj.get())->B;
    }
    return sum;
}

// Put then Get of 10,000 small registered objects in memory.
void BM_PutGet10000Objects_Memory(benchmark::State& state) {
    RegisterSampleTypes();
    for ([[maybe_unused]] auto _ : state) {
        TMemoryStream s;
        WriteObjects(s);
        s.Seek(0);
        benchmark::DoNotOptimize(ReadObjects(s));
        if (s.Status != stOk) {
            state.SkipWithError("stream error");
        }
    }
    state.SetItemsProcessed(state.iterations() * ObjectCount);
}
BENCHMARK(BM_PutGet10000Objects_Memory)->Unit(benchmark::kMillisecond);

// The same through a file with the programs' 512-byte buffer.
void BM_PutGet10000Objects_BufStream(benchmark::State& state) {
    RegisterSampleTypes();
    TempDir dir;
    const std::string name = dir.File("objects.bin");
    for ([[maybe_unused]] auto _ : state) {
        {
            TBufStream out(name.c_str(), stCreate, 512);
            WriteObjects(out);
        }
        TBufStream in(name.c_str(), stOpenRead, 512);
        benchmark::DoNotOptimize(ReadObjects(in));
        if (in.Status != stOk) {
            state.SkipWithError("stream error");
        }
    }
    state.SetItemsProcessed(state.iterations() * ObjectCount);
}
BENCHMARK(BM_PutGet10000Objects_BufStream)->Unit(benchmark::kMillisecond);

std::string KeyName(int i) {
    return "DIALOG_" + std::to_string(i * 7919 % 100003);
}

std::vector<uint8_t> MakeResourceFile(int keys) {
    TResourceFile rf(new TMemoryStream());
    for (int i = 0; i < keys; ++i) {
        TSample sample(int16_t(i), i, "resource");
        rf.Put(&sample, KeyName(i).c_str());
    }
    rf.Flush();
    return static_cast<TMemoryStream*>(rf.Stream)->Data();
}

// Building a resource file with n keys and writing its index.
void BM_ResourceFilePutKeys(benchmark::State& state) {
    RegisterSampleTypes();
    int keys = int(state.range(0));
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(MakeResourceFile(keys).size());
    }
    state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_ResourceFilePutKeys)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Opening a resource file with n keys (reading and checking the index).
void BM_ResourceFileOpen(benchmark::State& state) {
    RegisterSampleTypes();
    std::vector<uint8_t> file = MakeResourceFile(int(state.range(0)));
    for ([[maybe_unused]] auto _ : state) {
        TResourceFile rf(new TMemoryStream(file.data(), file.size()));
        benchmark::DoNotOptimize(rf.Count());
    }
}
BENCHMARK(BM_ResourceFileOpen)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Get of one key from an open resource file with n keys: a binary search of
// the index and one object read, so the time hardly grows with n.
void BM_ResourceFileGetOneKey(benchmark::State& state) {
    RegisterSampleTypes();
    int keys = int(state.range(0));
    std::vector<uint8_t> file = MakeResourceFile(keys);
    TResourceFile rf(new TMemoryStream(file.data(), file.size()));
    std::vector<std::string> names;
    for (int i = 0; i < 64; ++i) {
        names.push_back(KeyName(i * keys / 64));
    }
    size_t next = 0;
    for ([[maybe_unused]] auto _ : state) {
        std::unique_ptr<TObject> obj(rf.Get(names[next++ % names.size()].c_str()));
        if (obj == nullptr) {
            state.SkipWithError("key not found");
            break;
        }
        benchmark::DoNotOptimize(obj.get());
    }
}
BENCHMARK(BM_ResourceFileGetOneKey)->Arg(10)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
