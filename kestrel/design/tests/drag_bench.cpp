// Dragging a control across the dialog under design by 100 auto-repeat
// mouse events: the time per event (headless, with the screen presented after
// each) and the bytes a terminal would receive per step.
#include <benchmark/benchmark.h>

#include "kestrel/design_state.h"
#include "kestrel/design_surface.h"
#include "kestrel/proto_dialog.h"
#include "test_controls.h"
#include "tv/drivers.h"
#include "tv/fake_terminal.h"
#include "tv/program.h"
#include "tv/screen_writer.h"

namespace {

// The fake terminal, also turning every presented frame into the bytes the
// real terminal would be sent.
class TCountingTerminal : public FakeTerminal {
public:
    void Present(const TScreenCell* cells, int cols, int rows, TPoint cursor,
                 bool cursorVisible) override {
        FakeTerminal::Present(cells, cols, rows, cursor, cursorVisible);
        Bytes += Writer.Update(cells, cols, rows, cursor, cursorVisible, Size()).size();
    }
    TScreenWriter Writer;
    size_t Bytes = 0;
};

class TBenchApp : public TApplication {
public:
    TBenchApp() {
        InitViews();
        TheDesign.StartDesign(DeskTop);
        RepeatDelay = 1;
    }
    ~TBenchApp() override { TheDesign.EndDesign(); }
    TDesignState TheDesign;
    void Idle() override {}
    // Hands every waiting event to the application, then presents.
    void Pump() {
        for (;;) {
            TEvent e;
            GetEvent(e);
            if (e.What == evNothing)
                break;
            HandleEvent(e);
        }
        UpdateScreen();
    }

protected:
    void WaitForInput() override {}
};

void BM_DragAcrossTheDialog(benchmark::State& state) {
    TCountingTerminal term;
    term.Install();
    TBenchApp app;
    // A control the size of a typical input line, 20 columns wide.
    auto* c = new TTestControl(TRect(2, 10, 22, 11), 'x');
    app.TheDesign.ProtoDialog()->Insert(c);
    app.Pump();
    const int steps = 100;
    size_t bytes = 0;
    int64_t events = 0;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        c->MoveTo(2, 10);
        term.MouseDown(3, 11);
        app.Pump();
        term.Bytes = 0;
        state.ResumeTiming();
        for (int i = 1; i <= steps; ++i) {
            // Left to right and back: 50 columns each way, one per tick.
            int x = 3 + (i <= 50 ? i : 100 - i);
            term.MouseMove(x, 11 + (i % 3));
            term.Advance(1);
            app.Pump();
        }
        state.PauseTiming();
        bytes += term.Bytes;
        events += steps;
        term.MouseUp(3, 11);
        app.Pump();
        state.ResumeTiming();
    }
    if (c->Origin.X != 2 || app.TheDesign.GrabbedView() != nullptr)
        state.SkipWithError("the drag did not end where it started");
    state.SetItemsProcessed(events);
    state.counters["bytes_per_step"] =
        benchmark::Counter(double(bytes) / double(events), benchmark::Counter::kDefaults);
    state.counters["us_per_event"] = benchmark::Counter(
        double(events), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DragAcrossTheDialog)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
