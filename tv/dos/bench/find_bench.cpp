// Find-first/find-next over a directory of 2000 files, half of them matching.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tv/dos/find.h"

namespace {

class Directory {
public:
    Directory() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tvdosb.XXXXXX").string();
        // mkdtemp replaces the X's in place, so tmpl then holds the real directory name.
        if (mkdtemp(tmpl.data()) != nullptr) {
            root = tmpl + "/";
            for (int i = 0; i < 2000; ++i) {
                // Odd numbers get ".dlg", giving 1000 matches for "*.DLG", as wildcards ignore
                // case.
                std::ofstream(root + "file" + std::to_string(i) + (i % 2 ? ".dlg" : ".TXT"));
            }
        }
    }
    ~Directory() {
        // The error_code overload reports failure without throwing, which in a destructor would
        // terminate the program.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::string root;
};

void BM_FindAll(benchmark::State& state) {
    // Static, so the files are created once, outside the timed loop.
    static Directory dir;
    for ([[maybe_unused]] auto _ : state) {
        SearchRec s;
        int found = 0;
        for (int r = FindFirst(dir.root + "*.DLG", 0, s); r == 0; r = FindNext(s)) {
            ++found;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FindAll)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
