// kestrelc as a process on a design of 200 static texts (placed through
// Add|Static text on the real application and saved as a design file):
// source, dump and check from start to exit, with `cat` of the same file as
// the floor of starting a program that reads it. Output goes to /dev/null.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kestrel/commands.h"
#include "kestrel/design_file.h"
#include "kestrel/design_state.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/workbench_app.h"
#include "numbered_texts.h"
#include "scripted_app.h"
#include "tv/fake_terminal.h"

extern char** environ;

namespace {

constexpr int textCount = 200;

// The design file, made once.
const std::string& DesignFile() {
    static const std::string path = [] {
        // Never destroyed: the event manager's state may go first at exit.
        auto* term = new FakeTerminal(80, 25);
        term->Install();
        auto* a = new TScripted<TWorkbenchApp>();
        ScriptNumberedStaticTexts(*a, textCount);
        const char* tmp = getenv("TMPDIR");
        std::string p = std::string(tmp != nullptr ? tmp : "/tmp") + "/kestrelc-bench-" +
                        std::to_string(getpid()) + ".DLG";
        a->Do([p] {
            WriteDesignFile(p, Design().ProtoDialog);
            Design().SetDesignModified(false);  // so that Alt-X asks nothing
        });
        a->Key(kbAltX);
        a->Run();
        std::atexit([] { std::remove(DesignFile().c_str()); });
        return p;
    }();
    return path;
}

// Runs the program with its output thrown away; its exit status, or -1.
int RunProcess(const std::vector<std::string>& words) {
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
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

void BM_Process(benchmark::State& state, std::vector<std::string> words, int expected) {
    words.push_back(DesignFile());
    for ([[maybe_unused]] auto _ : state)
        if (RunProcess(words) != expected)
            state.SkipWithError(("unexpected exit status of " + words[0]).c_str());
}

// 200 texts in 20 rows of three columns overlap one another, so check finds
// mistakes: exit status 1.
BENCHMARK_CAPTURE(BM_Process, cat, std::vector<std::string>{"cat"}, 0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Process, source, std::vector<std::string>{KESTRELC_PATH, "source"}, 0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Process, dump, std::vector<std::string>{KESTRELC_PATH, "dump"}, 0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Process, check, std::vector<std::string>{KESTRELC_PATH, "check"}, 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
