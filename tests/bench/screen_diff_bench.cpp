// Bytes and time of the screen diff: a 20x6 window moving by one cell on the
// desktop against a full repaint, and one diffed frame at 80x50.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "tv/cp437.h"
#include "tv/screen_writer.h"

namespace {

constexpr TScreenCell Cell(uint8_t attr, uint8_t ch) {
    return TScreenCell((attr << 8) | ch);
}

// A desktop of light shade with a framed 20x6 window (title, two lines of
// text) at x, y.
std::vector<TScreenCell> Desktop(int rows, int x, int y) {
    std::vector<TScreenCell> s(size_t(80) * size_t(rows), Cell(0x71, 0xB0));
    auto put = [&](int cx, int cy, TScreenCell c) {
        if (cx >= 0 && cx < 80 && cy >= 0 && cy < rows)
            s[size_t(cy) * 80 + size_t(cx)] = c;
    };
    const int w = 20, h = 6;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            uint8_t ch = ' ';
            if (j == 0 || j == h - 1)
                ch = 0xCD;
            if (i == 0 || i == w - 1)
                ch = 0xBA;
            if (j == 0 && i == 0)
                ch = 0xC9;
            if (j == 0 && i == w - 1)
                ch = 0xBB;
            if (j == h - 1 && i == 0)
                ch = 0xC8;
            if (j == h - 1 && i == w - 1)
                ch = 0xBC;
            put(x + i, y + j, Cell(0x1F, ch));
        }
    const std::string title = " Window ", line1 = "Some text here", line2 = "and more";
    for (size_t i = 0; i < title.size(); ++i) put(x + 6 + int(i), y, Cell(0x1F, uint8_t(title[i])));
    for (size_t i = 0; i < line1.size(); ++i)
        put(x + 2 + int(i), y + 2, Cell(0x1E, uint8_t(line1[i])));
    for (size_t i = 0; i < line2.size(); ++i)
        put(x + 2 + int(i), y + 3, Cell(0x1E, uint8_t(line2[i])));
    put(x + w, y + 1, Cell(0x08, 0xB0));  // a shadow cell or two
    return s;
}

// The UTF-8 bytes of the changed cells' characters alone: what no diff can
// go below.
int ChangedTextBytes(const std::vector<TScreenCell>& a, const std::vector<TScreenCell>& b) {
    std::string text;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            AppendCp437AsUtf8(text, uint8_t(b[i] & 0xFF));
    return int(text.size());
}

int ChangedCells(const std::vector<TScreenCell>& a, const std::vector<TScreenCell>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

void BM_BytesForOneCellMove(benchmark::State& state) {
    auto before = Desktop(25, 30, 9), after = Desktop(25, 31, 9);
    size_t moveBytes = 0, fullBytes = 0;
    for ([[maybe_unused]] auto _ : state) {
        TScreenWriter w;
        w.Update(before.data(), 80, 25, {0, 0}, false, {80, 25});
        std::string move = w.Update(after.data(), 80, 25, {0, 0}, false, {80, 25});
        w.Invalidate();
        std::string full = w.Update(after.data(), 80, 25, {0, 0}, false, {80, 25});
        moveBytes = move.size();
        fullBytes = full.size();
        benchmark::DoNotOptimize(move.data());
        benchmark::DoNotOptimize(full.data());
    }
    state.counters["move_bytes"] = double(moveBytes);
    state.counters["full_repaint_bytes"] = double(fullBytes);
    state.counters["changed_cells"] = ChangedCells(before, after);
    state.counters["changed_text_bytes"] = ChangedTextBytes(before, after);
}
BENCHMARK(BM_BytesForOneCellMove);

// One frame at 80x50 in which the window moves by one cell: the diff and the
// bytes it produces.
void BM_DiffedFrame80x50(benchmark::State& state) {
    auto a = Desktop(50, 30, 20), b = Desktop(50, 31, 20);
    TScreenWriter w;
    w.Update(a.data(), 80, 50, {0, 0}, false, {80, 50});
    bool flip = false;
    size_t bytes = 0;
    for ([[maybe_unused]] auto _ : state) {
        flip = !flip;
        std::string out = w.Update(flip ? b.data() : a.data(), 80, 50, {0, 0}, false, {80, 50});
        bytes += out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes_per_frame"] =
        benchmark::Counter(double(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DiffedFrame80x50);

// A frame at 80x50 in which nothing changed: the cost of the comparison.
void BM_UnchangedFrame80x50(benchmark::State& state) {
    auto a = Desktop(50, 30, 20);
    TScreenWriter w;
    w.Update(a.data(), 80, 50, {0, 0}, false, {80, 50});
    for ([[maybe_unused]] auto _ : state) {
        std::string out = w.Update(a.data(), 80, 50, {0, 0}, false, {80, 50});
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_UnchangedFrame80x50);

// A full repaint at 80x50.
void BM_FullRepaint80x50(benchmark::State& state) {
    auto a = Desktop(50, 30, 20);
    TScreenWriter w;
    for ([[maybe_unused]] auto _ : state) {
        w.Invalidate();
        std::string out = w.Update(a.data(), 80, 50, {0, 0}, false, {80, 50});
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_FullRepaint80x50);

}  // namespace

BENCHMARK_MAIN();
