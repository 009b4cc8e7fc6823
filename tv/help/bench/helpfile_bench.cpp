// Opening a help file (header, checksum, index) and reading and laying out
// topics, on a file of 500 topics of about 1 KB each.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "tv/file_streams.h"
#include "tv/help/helpfile.h"
#include "tv/help/helpwriter.h"

namespace {

const std::string& LargeFile() {
    // Built once, on the first call, which both benchmarks make before their timed loop, so
    // building the file is not measured.
    static const std::string bytes = [] {
        std::map<uint16_t, THelpTopic> topics;
        for (uint16_t c = 0; c < 500; ++c) {
            THelpTopic& t = topics[uint16_t(c * 3)];
            std::string text;
            // The sentence has 45 characters, so the text ends at 23 copies, 1035 bytes.
            while (text.size() < 1000) {
                text += "The quick brown fox jumps over the lazy dog. ";
            }
            t.AddParagraph({true, text});
            t.AddParagraph({false, "  F1   Help\n  F2   Save"});
            // Offset 4 and length 5 mark "quick"; 100 and 20 mark "brown fox jumps over" in the
            // third copy. BuildHelpFile refuses references that overlap.
            t.AddCrossRef({uint16_t(c * 3), 4, 5});
            t.AddCrossRef({0, 100, 20});
        }
        std::string out, error;
        BuildHelpFile(topics, out, error);
        return out;
    }();
    return bytes;
}

void BM_OpenHelpFile(benchmark::State& state) {
    const std::string& bytes = LargeFile();
    for ([[maybe_unused]] auto _ : state) {
        // The help file owns its stream, so each pass needs a new one, and closing it is timed
        // too.
        THelpFile file(new TMemoryStream(bytes.data(), bytes.size()));
        benchmark::DoNotOptimize(file.Contexts().size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_OpenHelpFile);

void BM_GetTopicAndLayOut(benchmark::State& state) {
    const std::string& bytes = LargeFile();
    THelpFile file(new TMemoryStream(bytes.data(), bytes.size()));
    uint16_t context = 0;
    for ([[maybe_unused]] auto _ : state) {
        const auto topic = file.GetTopic(context);
        benchmark::DoNotOptimize(topic->NumLines(int(state.range(0))));
        // Goes 0, 3, ... 1497 and back to 0, so every lookup is of a context the file holds.
        context = uint16_t((context + 3) % 1500);
    }
}
BENCHMARK(BM_GetTopicAndLayOut)->Arg(40)->Arg(78);

}  // namespace

BENCHMARK_MAIN();
