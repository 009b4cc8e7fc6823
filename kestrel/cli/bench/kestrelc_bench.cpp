// kestrelc as a process on designs of 10, 100 and 1,000 static texts (placed
// through Add|Static text on the real application and saved as design
// files): source/N, dump/N and check/N from start to exit, with cat/N, `cat`
// of the same file, as the floor of starting a program that reads it.
// The designs are what a user checks, a design without mistakes: the texts
// "Static text number N" lie three to a row, in columns 25 cells apart, down
// a dialog made tall enough to hold them (80 by 23 cells at 10 texts, 80 by
// 36 at 100, 80 by 336 at 1,000), so that no text covers another, all lie
// inside the dialog and check finds nothing. check_overlapping/N keeps the
// designs this benchmark had before, the same texts piled into twenty rows
// of an 80 by 23 dialog, where from 61 texts on each covers the one 60
// before it (7,840 findings at 1,000 texts), so that the cost of many
// findings stays measured; cat_overlapping/N is `cat` of those files (at 10
// texts both designs are the same file). Output goes to /dev/null;
// child_cpu_ms is the processor time of one run of the program, the figure
// to compare on a loaded machine. In the process of the benchmark, on the
// designs without mistakes: write/N, the source writer on the loaded design
// into a file (a new file flushed and renamed over the target, as every
// write of the programs is); emit/N, the writer into memory; write_floor/N,
// the same bytes written with one fwrite.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kestrel/commands.h"
#include "kestrel/design_file.h"
#include "kestrel/design_state.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/source_file.h"
#include "kestrel/source_writer.h"
#include "kestrel/workbench_app.h"
#include "numbered_texts.h"
#include "scripted_app.h"
#include "tv/fake_terminal.h"

extern char** environ;

namespace {

const std::vector<int> textCounts = {10, 100, 1000};

std::string TempName(const std::string& name) {
    const char* tmp = getenv("TMPDIR");
    return std::string(tmp != nullptr ? tmp : "/tmp") + "/kestrelc-bench-" +
           std::to_string(getpid()) + "-" + name;
}

struct TDesignFiles {
    // By their number of texts.
    std::map<int, std::string> Rows, Piled;
};

void SaveDesignsAtCounts(TScripted<TWorkbenchApp>& app, TNumberedLayout layout, const char* prefix,
                         std::map<int, std::string>& made) {
    int placed = 0;
    for (int count : textCounts) {
        ScriptNumberedStaticTexts(app, count - placed, placed, layout);
        placed = count;
        const std::string path = TempName(prefix + std::to_string(count) + ".DLG");
        made[count] = path;
        app.Do([path] { WriteDesignFile(path, Design().ProtoDialog()); });
    }
}

// The design files, made once by one run of the application that adds the
// texts and saves the design at each count, then starts anew for the other
// layout.
const TDesignFiles& DesignFiles() {
    // Never destroyed either: the files are removed at exit, after the
    // statics are gone.
    static const auto* files = new TDesignFiles([] {
        // Never destroyed: the event manager's state may go first at exit,
        // and the design state serves the write/N cases afterwards.
        auto* term = new FakeTerminal(80, 25);
        term->Install();
        auto* a = new TScripted<TWorkbenchApp>();
        TDesignFiles made;
        SaveDesignsAtCounts(*a, TNumberedLayout::Rows, "", made.Rows);
        a->Do([] { Design().ClearControls(); });
        SaveDesignsAtCounts(*a, TNumberedLayout::Piled, "piled-", made.Piled);
        a->Do([] { Design().SetDesignModified(false); });  // so that Alt-X asks nothing
        a->Key(kbAltX);
        a->Run();
        std::atexit([] {
            for (const auto* set : {&DesignFiles().Rows, &DesignFiles().Piled})
                for (const auto& [count, path] : *set) std::remove(path.c_str());
        });
        return made;
    }());
    return *files;
}

// Runs the program with its output thrown away; its exit status, or -1.
// childSeconds grows by the processor time (user and system) the child used,
// which the machine's other load changes far less than the elapsed time.
int RunProcess(const std::vector<std::string>& words, double& childSeconds) {
    std::vector<char*> argv;
    for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return -1;
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status))
        return -1;
    childSeconds += double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                    double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return WEXITSTATUS(status);
}

// check exits with 1 when it finds mistakes: the piled designs have them
// from 61 texts on.
int ExpectedStatus(const std::vector<std::string>& words, TNumberedLayout layout, int count) {
    const bool check = words.size() > 1 && words[1] == "check";
    return check && layout == TNumberedLayout::Piled && count > 60 ? 1 : 0;
}

void BM_Process(benchmark::State& state, std::vector<std::string> words, TNumberedLayout layout) {
    const int count = int(state.range(0));
    const int expected = ExpectedStatus(words, layout, count);
    const TDesignFiles& files = DesignFiles();
    words.push_back((layout == TNumberedLayout::Rows ? files.Rows : files.Piled).at(count));
    double childSeconds = 0;
    for ([[maybe_unused]] auto _ : state)
        if (RunProcess(words, childSeconds) != expected)
            state.SkipWithError(("unexpected exit status of " + words[0]).c_str());
    state.counters["child_cpu_ms"] =
        benchmark::Counter(childSeconds * 1000, benchmark::Counter::kAvgIterations);
}

// Each file is written anew, not over the last one: the file system flushes
// a file that is cut short and written again at its close, which would be
// measured instead of the writing.
void RemoveFile(const std::string& path) {
    std::remove(path.c_str());
}

std::unique_ptr<TProtoDialog> LoadedDesign(int count) {
    TDesignRead read = ReadDesignFile(DesignFiles().Rows.at(count));
    return read.Result == TDesignReadResult::Ok ? std::move(read.Dialog) : nullptr;
}

void BM_Write(benchmark::State& state) {
    const std::unique_ptr<TProtoDialog> dialog = LoadedDesign(int(state.range(0)));
    if (dialog == nullptr) {
        state.SkipWithError("the design could not be read");
        return;
    }
    const std::string path = TempName("write.SRC");
    for ([[maybe_unused]] auto _ : state) {
        RemoveFile(path);
        TSourceFile out;
        if (!out.Create(path))
            state.SkipWithError("the source file could not be created");
        EmitSource(*dialog, out);
        if (!out.Close())
            state.SkipWithError("the source could not be written");
    }
    std::remove(path.c_str());
}

// The writer alone: into a sink that keeps the text in memory.
void BM_Emit(benchmark::State& state) {
    const std::unique_ptr<TProtoDialog> dialog = LoadedDesign(int(state.range(0)));
    if (dialog == nullptr) {
        state.SkipWithError("the design could not be read");
        return;
    }
    for ([[maybe_unused]] auto _ : state) {
        TSourceFile out;
        out.CaptureInMemory();
        EmitSource(*dialog, out);
        benchmark::DoNotOptimize(out.Captured.data());
        out.Close();
    }
}

void BM_WriteFloor(benchmark::State& state) {
    const std::unique_ptr<TProtoDialog> dialog = LoadedDesign(int(state.range(0)));
    if (dialog == nullptr) {
        state.SkipWithError("the design could not be read");
        return;
    }
    TSourceFile captured;
    captured.CaptureInMemory();
    EmitSource(*dialog, captured);
    captured.Close();
    const std::string& text = captured.Captured;
    const std::string path = TempName("floor.SRC");
    for ([[maybe_unused]] auto _ : state) {
        RemoveFile(path);
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (f == nullptr || std::fwrite(text.data(), 1, text.size(), f) != text.size() ||
            std::fclose(f) != 0)
            state.SkipWithError("the file could not be written");
    }
    state.counters["file_bytes"] = double(text.size());
    std::remove(path.c_str());
}

void Register() {
    const struct {
        const char* Name;
        std::vector<std::string> Words;
        TNumberedLayout Layout;
    } programs[] = {
        {"cat", {"cat"}, TNumberedLayout::Rows},
        {"source", {KESTRELC_PATH, "source"}, TNumberedLayout::Rows},
        {"dump", {KESTRELC_PATH, "dump"}, TNumberedLayout::Rows},
        {"check", {KESTRELC_PATH, "check"}, TNumberedLayout::Rows},
        {"cat_overlapping", {"cat"}, TNumberedLayout::Piled},
        {"check_overlapping", {KESTRELC_PATH, "check"}, TNumberedLayout::Piled},
    };
    for (const auto& p : programs) {
        auto* b = benchmark::RegisterBenchmark(p.Name, BM_Process, p.Words, p.Layout);
        for (int count : textCounts) b->Arg(count);
        b->Unit(benchmark::kMillisecond);
    }
    using TInProcess = void (*)(benchmark::State&);
    const std::vector<std::pair<const char*, TInProcess>> inProcess = {
        {"write", BM_Write},
        {"emit", BM_Emit},
        {"write_floor", BM_WriteFloor},
    };
    for (const auto& [name, fn] : inProcess) {
        auto* b = benchmark::RegisterBenchmark(name, fn);
        for (int count : textCounts) b->Arg(count);
        b->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Register();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
