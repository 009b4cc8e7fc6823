// Terminal bytes of kestrel against an ncurses program showing the same
// screens, in a pseudo-terminal of 80x25: the first frame, the dialog under
// design dragged one row down by its title bar, a menu opened and closed.
// kestrel's bytes are replayed through the tests' terminal model, which
// gives the screens the ncurses peer then draws and the cells each step
// changed. A program run on demand (figures in the README), not a test:
//   pty_bytes_bench [--kestrel <program>]
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "frames.h"
#include "tv/cp437.h"
#include "tv/screen_replay.h"
#include "tv/terminal_model.h"

namespace {

// A program running in its own pseudo-terminal. The -1 defaults mean there is nothing to kill or
// close, which End relies on.
struct TChild {
    pid_t pid = -1;
    int fd = -1;
};

// forkpty gives the new process the terminal as its standard streams and leaves the controlling
// end in child.fd. A failed fork shows as a negative pid, which callers check; a failed chdir or
// exec happens in the new process and shows only as its exit.
TChild Spawn(const std::string& program, const std::vector<std::string>& args,
             const std::string& term, const std::string& dir) {
    struct winsize ws = {};
    ws.ws_col = kPtyCols;
    ws.ws_row = kPtyRows;
    TChild child;
    child.pid = forkpty(&child.fd, nullptr, nullptr, &ws);
    if (child.pid == 0) {
        if (chdir(dir.c_str()) != 0)
            _exit(126);
        // Starts from an empty environment so that the caller's settings cannot alter the byte
        // counts; TERM is the one variable that differs between runs.
        clearenv();
        setenv("TERM", term.c_str(), 1);
        setenv("HOME", dir.c_str(), 1);
        setenv("LANG", "C.UTF-8", 1);
        setenv("PATH", "/usr/bin:/bin", 1);
        // execv wants a null-terminated array of pointers; the strings they point into stay alive
        // until the call replaces the process.
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails; _exit leaves without flushing stdio buffers copied from
        // the parent.
        _exit(127);
    }
    return child;
}

// SIGKILL needs no cooperation from the program, and waitpid then reaps it. Resetting the struct
// makes a second call harmless.
void End(TChild& child) {
    if (child.pid > 0) {
        kill(child.pid, SIGKILL);
        waitpid(child.pid, nullptr, 0);
    }
    if (child.fd >= 0)
        close(child.fd);
    child = {};
}

// What the program writes until it has been quiet for a while (it answers
// within milliseconds; the pause only tells the end of an answer).
std::string ReadAnswer(int fd) {
    using Clock = std::chrono::steady_clock;
    // Until the first byte comes, the loop polls in steps of 100 ms for about 10 seconds; after
    // that, 300 ms of silence ends the answer.
    constexpr int kQuietMs = 300, kFirstByteMs = 10000;
    std::string out;
    auto start = Clock::now();
    for (;;) {
        struct pollfd p = {fd, POLLIN, 0};
        int r = poll(&p, 1, out.empty() ? 100 : kQuietMs);
        if (r > 0) {
            char buf[4096];
            ssize_t n = read(fd, buf, sizeof buf);
            // On Linux, reading a pseudo-terminal whose other side has closed fails, so the end of
            // the program also ends the answer, keeping what was gathered.
            if (n <= 0)
                return out;
            out.append(buf, size_t(n));
            continue;
        }
        if (!out.empty())
            return out;
        if (Clock::now() - start > std::chrono::milliseconds(kFirstByteMs))
            return out;
    }
}

// write may take fewer bytes than offered, so the rest is sent from where it stopped.
void Send(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return;
        done += size_t(n);
    }
}

// Cells go in row by row, so column x of row y lands at y * 80 + x, the order the frames file and
// the peer use.
TRecordedFrame Snapshot(const TerminalModel& term) {
    TRecordedFrame fr;
    for (int y = 0; y < kPtyRows; ++y)
        for (int x = 0; x < kPtyCols; ++x) fr.cells.push_back(term.Cell(x, y));
    fr.cursorX = term.Cursor().X;
    fr.cursorY = term.Cursor().Y;
    fr.cursorVisible = term.CursorVisible();
    return fr;
}

// Compares through SeenCell rather than the raw values, so cells it maps to the same result count
// as unchanged. Both frames must have the same number of cells.
int ChangedCells(const TRecordedFrame& a, const TRecordedFrame& b) {
    int n = 0;
    for (size_t i = 0; i < a.cells.size(); ++i) n += SeenCell(a.cells[i]) != SeenCell(b.cells[i]);
    return n;
}

// The first cell of a text on the screen, or {-1, -1}.
TPoint Find(const TerminalModel& term, const std::string& cp437) {
    // A match never wraps to the next row: a text of 9 characters is tried at columns 0 to 71.
    // Only the low byte is compared, so colours do not matter.
    for (int y = 0; y < kPtyRows; ++y)
        for (int x = 0; x + int(cp437.size()) <= kPtyCols; ++x) {
            bool all = true;
            for (size_t i = 0; i < cp437.size() && all; ++i)
                all = (term.Cell(x + int(i), y) & 0xFF) == uint8_t(cp437[i]);
            if (all)
                return {int16_t(x), int16_t(y)};
        }
    return {-1, -1};
}

// Results of one run, indexed by step. RunKestrel fills all three members; RunPeer leaves frames
// empty.
struct TSteps {
    static constexpr int kCount = 4;
    static constexpr const char* kNames[kCount] = {"first frame", "window moved one row",
                                                   "menu open", "menu close"};
    size_t bytes[kCount] = {};
    int changed[kCount] = {};
    std::vector<TRecordedFrame> frames;  // after each step
};

// Builds an SGR mouse report, whose coordinates count from 1: button 0 at column 9, row 4 with 'M'
// gives ESC [<0;10;5M. 'M' stands for a press or a movement, 'm' for a release.
std::string Mouse(int button, int x, int y, char final) {
    return "\x1b[<" + std::to_string(button) + ";" + std::to_string(x + 1) + ";" +
           std::to_string(y + 1) + final;
}

// kestrel: every answer replayed through the model, which must understand
// every byte.
bool RunKestrel(const std::string& program, const std::string& term, const std::string& dir,
                TSteps& steps) {
    TChild child = Spawn(program, {}, term, dir);
    if (child.pid < 0)
        return false;
    TerminalModel model(kPtyCols, kPtyRows);
    std::string why;
    // The state of the model before any output, the starting point for the first step.
    TRecordedFrame before = Snapshot(model);
    bool ok = true;
    for (int step = 0; step < TSteps::kCount && ok; ++step) {
        if (step == 1) {
            // The position comes from the screen replayed in step 0, so the drag does not depend
            // on a fixed layout.
            TPoint title = Find(model, "Sketchpad");
            if (title.X < 0) {
                std::fprintf(stderr, "kestrel under %s: no dialog title on the screen\n",
                             term.c_str());
                ok = false;
                break;
            }
            // Press on the title, move one row down with the left button held (32 marks movement),
            // and release there.
            Send(child.fd, Mouse(0, title.X, title.Y, 'M') + Mouse(32, title.X, title.Y + 1, 'M') +
                               Mouse(0, title.X, title.Y + 1, 'm'));
        } else if (step == 2) {
            Send(child.fd,
                 "\x1b"
                 "f");  // Alt-F: the File menu
        } else if (step == 3) {
            Send(child.fd, "\x1b");  // Esc
        }
        std::string answer = ReadAnswer(child.fd);
        steps.bytes[step] = answer.size();
        if (!model.Apply(answer, &why)) {
            std::fprintf(stderr, "kestrel under %s, %s: the terminal model stops: %s\n",
                         term.c_str(), TSteps::kNames[step], why.c_str());
            ok = false;
        }
        TRecordedFrame after = Snapshot(model);
        // The first frame counts as all 80 * 25 = 2000 cells; later steps count differences from
        // the step before.
        steps.changed[step] = step == 0 ? kPtyCols * kPtyRows : ChangedCells(before, after);
        steps.frames.push_back(after);
        before = after;
    }
    End(child);
    return ok;
}

// The ncurses peer on kestrel's screens: its start-up draws the first, each
// byte sent the next.
bool RunPeer(const std::string& peer, const std::string& dir, const TSteps& kestrel,
             TSteps& steps) {
    // Needs a completed kestrel run, since the peer shows one recorded frame for each step.
    std::string file = dir + "/frames";
    if (!WriteFrames(file, kestrel.frames))
        return false;
    TChild child = Spawn(peer, {file}, "xterm-256color", dir);
    if (child.pid < 0)
        return false;
    for (int step = 0; step < TSteps::kCount; ++step) {
        if (step > 0)
            Send(child.fd, "n");
        // Each answer is read to its end before the next byte goes out, so every count belongs to
        // one frame. The peer takes any byte as the signal to go on.
        steps.bytes[step] = ReadAnswer(child.fd).size();
        // Both programs show the same screens, so kestrel's cell counts serve for the peer too.
        steps.changed[step] = kestrel.changed[step];
    }
    End(child);
    return true;
}

// With ncurses given, each byte count is followed by its ratio to the peer's: 1500 against 1000
// prints "1500 (1.50x)". The peer's own row passes null, and a peer count of 0 prints no ratio.
void PrintRow(const char* name, const TSteps& s, const TSteps* ncurses) {
    std::printf("| %s |", name);
    for (int i = 0; i < TSteps::kCount; ++i) {
        std::printf(" %zu", s.bytes[i]);
        if (ncurses && ncurses->bytes[i] > 0)
            std::printf(" (%.2fx)", double(s.bytes[i]) / double(ncurses->bytes[i]));
        std::printf(" |");
    }
    // Per changed cell over the three updates, then over all four steps
    // with the first frame.
    for (int from : {1, 0}) {
        size_t bytes = 0;
        int cells = 0;
        for (int i = from; i < TSteps::kCount; ++i) {
            bytes += s.bytes[i];
            cells += s.changed[i];
        }
        // 400 bytes for 160 changed cells print as 2.50; with no changed cells, 0.0 avoids a
        // division by zero.
        std::printf(" %.2f |", cells > 0 ? double(bytes) / cells : 0.0);
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::string kestrel = KF_KESTREL_PROGRAM, peer = KF_NCURSES_PEER;
    for (int i = 1; i < argc; ++i) {
        // A --kestrel without a program after it falls through to the usage message.
        if (std::strcmp(argv[i], "--kestrel") == 0 && i + 1 < argc) {
            kestrel = argv[++i];
        } else {
            std::fprintf(stderr, "usage: pty_bytes_bench [--kestrel <program>]\n");
            return 2;
        }
    }
    // mkdtemp writes the final name into this array, so it cannot be a string literal. The
    // directory holds the frames file and serves both programs as home and working directory.
    char dirTemplate[] = "/tmp/pty_bytes_XXXXXX";
    if (!mkdtemp(dirTemplate)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string dir = dirTemplate;
    const struct {
        const char* term;
        const char* what;
    } terms[] = {
        {"xterm-256color", "REP, erase to end of line, line shifts"},
        {"linux", "erase to end of line, line shifts; no REP"},
        {"screen-256color", "line shifts; no REP, no erase"},
    };
    std::printf(
        "| program, TERM | first frame | window moved one row | menu open | menu close | "
        "bytes per changed cell (three updates) | (all four steps) |\n"
        "|---|---|---|---|---|---|---|\n");
    TSteps reference;
    // Runs first because its frames are the peer's input. If it fails, the peer is skipped and its
    // counts stay 0, so the rows below print without ratios.
    bool ok = RunKestrel(kestrel, "xterm-256color", dir, reference);
    TSteps ncurses;
    ok = ok && RunPeer(peer, dir, reference, ncurses);
    if (ok)
        PrintRow("ncurses, xterm-256color", ncurses, nullptr);
    for (const auto& t : terms) {
        TSteps steps;
        if (!RunKestrel(kestrel, t.term, dir, steps)) {
            // A failure under one terminal type drops its row but not the others; the exit status
            // still reports it.
            ok = false;
            continue;
        }
        std::string name = std::string("kestrel, ") + t.term + " (" + t.what + ")";
        PrintRow(name.c_str(), steps, &ncurses);
    }
    std::printf("\nchanged cells:");
    for (int i = 0; i < TSteps::kCount; ++i)
        std::printf(" %s %d;", TSteps::kNames[i], reference.changed[i]);
    std::printf("\n");
    // Removes the frames file together with whatever the programs wrote in their home directory.
    std::string cleanup = "rm -rf '" + dir + "'";
    [[maybe_unused]] int rc = std::system(cleanup.c_str());
    return ok ? 0 : 1;
}
