// One frame at 80x50: the whole view tree (desktop and several windows, one
// of them a dialog) drawn into the screen buffer, then diffed against the last
// frame into the bytes a terminal would be sent.
#include <benchmark/benchmark.h>

#include <string>

#include "tv/dialog.h"
#include "tv/program.h"
#include "tv/screen_writer.h"
#include "tv/window.h"

namespace {

// A display that turns each frame into terminal bytes and counts them.
class TWriterDisplay : public TDisplay, public TClock {
public:
    TPoint Size() const override { return {80, 50}; }
    void Present(const TScreenCell* cells, int cols, int rows, TPoint cursor,
                 bool cursorVisible) override {
        LastBytes = Writer.Update(cells, cols, rows, cursor, cursorVisible, Size()).size();
    }
    uint32_t Ticks() const override { return 0; }
    TScreenWriter Writer;
    size_t LastBytes = 0;
};

// Text on every line, as an editor or list would have.
class TTextView : public TView {
public:
    explicit TTextView(const TRect& r) : TView(r) { GrowMode = gfGrowHiX | gfGrowHiY; }
    void Draw() override {
        TDrawBuffer b;
        for (int y = 0; y < Size.Y; ++y) {
            b.MoveChar(0, ' ', uint8_t(GetColor(6)), Size.X);
            b.MoveStr(1, "The quick brown fox jumps over the lazy dog " + std::to_string(y),
                      uint8_t(GetColor(6)));
            WriteLine(0, y, Size.X, 1, b);
        }
    }
};

struct TBenchScreen {
    TWriterDisplay display;
    TApplication* app = nullptr;
    TWindow* mover = nullptr;

    TBenchScreen() {
        ScreenMode = smCO80 | smFont8x8;
        InstallHost(&display, nullptr, &display);
        app = new TApplication;
        app->InitViews();
        for (int i = 0; i < 5; ++i) {
            auto* w = new TWindow(TRect(2 + i * 6, 1 + i * 4, 46 + i * 6, 25 + i * 4),
                                  "Window " + std::to_string(i + 1), int16_t(i + 1));
            w->Insert(new TTextView(TRect(1, 1, 43, 23)));
            TProgram::DeskTop->Insert(w);
        }
        auto* d = new TDialog(TRect(20, 30, 60, 44), "Dialog");
        d->Insert(new TTextView(TRect(2, 2, 38, 12)));
        TProgram::DeskTop->Insert(d);
        mover = new TWindow(TRect(50, 5, 70, 11), "Move", 9);
        TProgram::DeskTop->Insert(mover);
        app->Redraw();
        app->UpdateScreen();
    }
    ~TBenchScreen() {
        delete app;
        InstallHost(nullptr, nullptr, nullptr);
        ScreenMode = smCO80;
    }
};

// The whole tree drawn and diffed; nothing changed since the last frame.
void BM_Frame80x50(benchmark::State& state) {
    TBenchScreen s;
    if (ScreenWidth != 80 || ScreenHeight != 50)
        state.SkipWithError("screen is not 80x50");
    for ([[maybe_unused]] auto _ : state) {
        s.app->Redraw();
        s.app->UpdateScreen();
        benchmark::DoNotOptimize(ScreenBuffer[0]);
    }
    state.counters["bytes"] = double(s.display.LastBytes);
}
BENCHMARK(BM_Frame80x50);

// A 20x6 window moves one cell each frame (back and forth): drawn and diffed.
void BM_Frame80x50WindowMove(benchmark::State& state) {
    TBenchScreen s;
    int dx = 1;
    size_t bytes = 0, frames = 0;
    for ([[maybe_unused]] auto _ : state) {
        s.mover->MoveTo(s.mover->Origin.X + dx, s.mover->Origin.Y);
        dx = -dx;
        s.app->Redraw();
        s.app->UpdateScreen();
        bytes += s.display.LastBytes;
        ++frames;
    }
    state.counters["bytes_per_frame"] = frames ? double(bytes) / double(frames) : 0.0;
}
BENCHMARK(BM_Frame80x50WindowMove);

// The same frame sent in full (the terminal's copy forgotten).
void BM_Frame80x50FullRepaint(benchmark::State& state) {
    TBenchScreen s;
    for ([[maybe_unused]] auto _ : state) {
        s.display.Writer.Invalidate();
        s.app->Redraw();
        s.app->UpdateScreen();
    }
    state.counters["bytes"] = double(s.display.LastBytes);
}
BENCHMARK(BM_Frame80x50FullRepaint);

}  // namespace

BENCHMARK_MAIN();
