// Loading a header file of help-context definitions into the list the
// property dialogs offer: files of 2,000, 16,000 and 20,000 definitions, names
// in ascending order (as a generated header often has them) or shuffled. The
// list holds at most MaxCollectionSize names, so the largest file stops
// there; 16,000 is the largest that is read to its end. ReadParseSort is the
// floor of a load: the same files read, their lines parsed and one sort.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "kestrel/help_ctx_file.h"
#include "kestrel/help_ctx_lines.h"
#include "kestrel/named_values.h"
#include "kestrel/text_lines.h"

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

// The floor of a load: reading the file, splitting and parsing its lines, and
// one sort of what they define by name.
void ReadParseSort(benchmark::State& state) {
    THeaderFile file(int(state.range(0)), state.range(1) != 0);
    std::vector<char> buffer(size_t{64} * 1024);
    for ([[maybe_unused]] auto _ : state) {
        std::vector<THelpCtxDefinition> definitions;
        TTextLines lines([&](std::string_view line) {
            if (std::optional<THelpCtxDefinition> d = ParseHelpCtxLine(line))
                definitions.push_back(std::move(*d));
        });
        const int fd = ::open(file.Name.c_str(), O_RDONLY | O_CLOEXEC);
        for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer.data(), buffer.size())) > 0;)
            lines.Feed(std::string_view(buffer.data(), size_t(n)));
        lines.Finish();
        if (fd < 0 || ::close(fd) != 0)
            state.SkipWithError("the header could not be read");
        std::sort(definitions.begin(), definitions.end(),
                  [](const THelpCtxDefinition& a, const THelpCtxDefinition& b) {
                      return TNoCaseCollection::CompareNames(a.Name, b.Name) < 0;
                  });
        benchmark::DoNotOptimize(definitions.data());
    }
    state.SetBytesProcessed(state.iterations() * file.Bytes);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(ReadParseSort)
    ->ArgNames({"definitions", "shuffled"})
    ->ArgsProduct({{2000, 16000, 20000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
