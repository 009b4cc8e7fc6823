// Designs of 10, 100 and 1,000 static texts, placed through Add|Static text
// on the real application in rows that do not cover one another
// (numbered_texts.h): saving one as a design file, loading that file into a
// new dialog, and writing its source. Each reports the file's size in bytes.
// Undo and redo on a design of 200 texts: an undo step taken (a move, then
// the history settled), and a step undone and redone, with the bytes a step
// holds.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "kestrel/commands.h"
#include "kestrel/design_file.h"
#include "kestrel/design_files.h"
#include "kestrel/design_state.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/source_writer.h"
#include "kestrel/workbench_app.h"
#include "numbered_texts.h"
#include "scripted_app.h"
#include "tv/fake_terminal.h"

namespace {

constexpr int undoTextCount = 200;

// The application, its design holding count texts: the texts are added to
// the last design, or, for fewer texts than it holds, to a new one.
TScripted<TWorkbenchApp>& Designed(int count) {
    static int placed = 0;
    static TScripted<TWorkbenchApp>* app = [] {
        // Never destroyed: the event manager's state may go first at exit.
        auto* term = new FakeTerminal(80, 25);
        term->Install();
        return new TScripted<TWorkbenchApp>();
    }();
    if (count == placed)
        return *app;
    if (count < placed) {
        app->Do([] { Design().ClearControls(); });
        placed = 0;
    }
    ScriptNumberedStaticTexts(*app, count - placed, placed);
    placed = count;
    app->Do([] { Design().SetDesignModified(false); });  // so that Alt-X asks nothing
    app->Key(kbAltX);
    app->Run();
    return *app;
}

std::string TempName(const char* name) {
    const char* tmp = getenv("TMPDIR");
    return std::string(tmp != nullptr ? tmp : "/tmp") + "/kestrel-bench-" +
           std::to_string(getpid()) + "-" + name;
}

long FileSize(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return -1;
    std::fseek(f, 0, SEEK_END);
    long size = std::ftell(f);
    std::fclose(f);
    return size;
}

void BM_SaveDesign(benchmark::State& state) {
    Designed(int(state.range(0)));
    const std::string path = TempName("save.DLG");
    for ([[maybe_unused]] auto _ : state)
        if (!WriteDesignFile(path, Design().ProtoDialog()))
            state.SkipWithError("the design could not be saved");
    state.counters["file_bytes"] = double(FileSize(path));
    std::remove(path.c_str());
}
BENCHMARK(BM_SaveDesign)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_LoadDesign(benchmark::State& state) {
    Designed(int(state.range(0)));
    const std::string path = TempName("load.DLG");
    WriteDesignFile(path, Design().ProtoDialog());
    for ([[maybe_unused]] auto _ : state) {
        TDesignRead read = ReadDesignFile(path);
        if (read.Result != TDesignReadResult::Ok)
            state.SkipWithError("the design could not be read");
        benchmark::DoNotOptimize(read.Dialog.get());
    }
    state.counters["file_bytes"] = double(FileSize(path));
    std::remove(path.c_str());
}
BENCHMARK(BM_LoadDesign)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_WriteSource(benchmark::State& state) {
    Designed(int(state.range(0)));
    const std::string path = TempName("source.SRC");
    for ([[maybe_unused]] auto _ : state)
        if (!WriteSourceTo(path))
            state.SkipWithError("the source could not be written");
    state.counters["file_bytes"] = double(FileSize(path));
    std::remove(path.c_str());
}
BENCHMARK(BM_WriteSource)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A step as an arrow key makes it: the frontmost text one column aside and
// back, marked modified, and the history settled as after each event.
void TakeStep() {
    TView* t = Design().ProtoDialog()->First();
    t->MoveTo(int16_t(t->Origin.X ^ 1), t->Origin.Y);
    MarkDesignModified();
    Design().SettleHistory(DesignStreamForm);
}

void StepCounters(benchmark::State& state) {
    const TDesignHistory& h = Design().Steps();
    state.counters["steps_held"] = double(h.StepsBack() + h.StepsForward());
    state.counters["history_bytes"] = double(h.HeldBytes());
    state.counters["bytes_per_step"] =
        double(h.HeldBytes()) / double(h.StepsBack() + h.StepsForward() + 1);
}

void BM_UndoStepTaken(benchmark::State& state) {
    Designed(undoTextCount);
    for ([[maybe_unused]] auto _ : state) TakeStep();
    StepCounters(state);
}
BENCHMARK(BM_UndoStepTaken)->Unit(benchmark::kMicrosecond);

void BM_UndoAndRedo(benchmark::State& state) {
    Designed(undoTextCount);
    while (Design().Steps().StepsBack() < TDesignHistory::MaxSteps) TakeStep();
    for ([[maybe_unused]] auto _ : state) {
        UndoDesign();
        RedoDesign();
    }
    if (Design().Steps().StepsBack() != TDesignHistory::MaxSteps)
        state.SkipWithError("a step was lost");
    StepCounters(state);
}
BENCHMARK(BM_UndoAndRedo)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
