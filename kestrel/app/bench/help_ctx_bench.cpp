// Loading a header file of help-context definitions into the list the
// property dialogs offer: files of 2,000, 16,000 and 20,000 definitions, names
// in ascending order (as a generated header often has them) or shuffled. The
// list holds at most MaxCollectionSize names, so the largest file stops
// there; 16,000 is the largest that is read to its end.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "kestrel/help_ctx_file.h"
#include "kestrel/named_values.h"

namespace {

// A header file of count definitions; removed with the object.
class THeaderFile {
public:
    THeaderFile(int count, bool shuffled) {
        char tmpl[] = "/tmp/kestrel-hc-bench-XXXXXX";
        Dir = mkdtemp(tmpl);
        Name = Dir + "/topics.H";
        std::vector<int> order(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) order[size_t(i)] = i;
        if (shuffled)
            std::shuffle(order.begin(), order.end(), std::mt19937(12345));
        std::ofstream out(Name, std::ios::binary);
        out << "// Help contexts of the program\r\n#pragma once\r\n\r\n";
        for (int i : order)
            out << "const ushort hcTopic" << 100000 + i << " = " << 1000 + i << ";  // topic " << i
                << "\r\n";
        Bytes = int64_t(out.tellp());
    }
    ~THeaderFile() { std::filesystem::remove_all(Dir); }

    std::string Dir, Name;
    int64_t Bytes = 0;
};

void LoadHeader(benchmark::State& state) {
    THeaderFile file(int(state.range(0)), state.range(1) != 0);
    std::unique_ptr<TNoCaseCollection> names;
    for ([[maybe_unused]] auto _ : state) {
        THelpCtxLoad result = LoadHelpCtxNames(file.Name, names);
        benchmark::DoNotOptimize(result);
    }
    state.counters["names"] = double(names->Count());
    state.SetBytesProcessed(state.iterations() * file.Bytes);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(LoadHeader)
    ->ArgNames({"definitions", "shuffled"})
    ->ArgsProduct({{2000, 16000, 20000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
