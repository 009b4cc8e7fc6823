/*
 * Runs another program in the foreground and waits for it. Exec first checks that the file can be
 * run, then calls the suspend hook, writes the notice and spawns the child; the resume hook runs
 * on the way out, whether or not the spawn worked. The hooks are process-wide and stay set until
 * SetExecHooks replaces them.
 */
#include "tv/dos/exec.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <vector>

#include "tv/dos/errors.h"
#include "tv/dos/host_name.h"

extern char** environ;

namespace {

std::function<void()>& SuspendHook() {
    static std::function<void()> hook;
    return hook;
}

std::function<void()>& ResumeHook() {
    static std::function<void()> hook;
    return hook;
}

int CheckRunnable(const std::string& name) {
    if (FileNameTooLong(name)) {
        return dosNameTooLong;
    }
    const std::string path = HostName(name);
    struct stat st {};
    if (path.empty()) {
        return dosFileNotFound;
    }
    if (stat(path.c_str(), &st) != 0) {
        // A missing file is told from a missing directory by testing the part up to the last '/':
        // for "/no/such/x" that is "/no/such/". errno is compared before access can overwrite it.
        return errno == ENOENT && path.find('/') != std::string::npos &&
                       access(path.substr(0, path.rfind('/') + 1).c_str(), F_OK) != 0
                   ? dosPathNotFound
                   : DosErrorFromErrno(errno);
    }
    if (!S_ISREG(st.st_mode) || access(path.c_str(), X_OK) != 0) {
        return dosAccessDenied;
    }
    return dosOk;
}

// Ignores the keyboard's signals in this process while a child runs, so that
// Ctrl-C ends the child and not the program that waits for it.
class KeyboardSignalsIgnored {
public:
    KeyboardSignalsIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGINT, &ignore, &oldInt_);
        sigaction(SIGQUIT, &ignore, &oldQuit_);
    }
    ~KeyboardSignalsIgnored() {
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGQUIT, &oldQuit_, nullptr);
    }
    KeyboardSignalsIgnored(const KeyboardSignalsIgnored&) = delete;
    KeyboardSignalsIgnored& operator=(const KeyboardSignalsIgnored&) = delete;

private:
    struct sigaction oldInt_ {};
    struct sigaction oldQuit_ {};
};

ExecResult SpawnAndWait(const std::string& path, const std::string& cmdLine) {
    std::vector<std::string> args{HostName(path)};
    std::istringstream words(cmdLine);
    // Arguments are split at white space alone; quotes have no special meaning and stay in the
    // words.
    for (std::string w; words >> w;) {
        args.push_back(HostName(w));
    }
    std::vector<char*> argv;
    // The pointers are taken only once args is complete, since a later push_back could move the
    // strings. args must outlive the spawn.
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    // In force before the child exists, so that no Ctrl-C can reach this process in between;
    // undone when this function returns.
    KeyboardSignalsIgnored keyboardSignals;
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    // Ignored signals stay ignored across an exec, so the child would inherit the setting above
    // and be deaf to Ctrl-C. These two go back to their default in the child, and no signal is
    // left blocked.
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    sigset_t noneBlocked;
    sigemptyset(&noneBlocked);
    posix_spawnattr_setsigmask(&attr, &noneBlocked);
    // Without these flags the signal set and the mask given above have no effect.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    pid_t pid = 0;
    const int err = posix_spawn(&pid, argv[0], nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (err != 0) {
        return {DosErrorFromErrno(err), 0};
    }
    int status = 0;
    // A signal handled here may interrupt the wait; the child is still running then, so the wait
    // is repeated.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return {dosAccessDenied, 0};
        }
    }
    if (WIFEXITED(status)) {
        return {dosOk, WEXITSTATUS(status)};
    }
    // A child ended by a signal reports 128 plus its number, as shells do: SIGINT (2) gives 130.
    return {dosOk, WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 0};
}

void WriteAll(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;  // nowhere to show it; the program still runs
        }
        // write may take only part of the text; the loop goes on from there.
        done += std::size_t(n);
    }
}

}  // namespace

void SetExecHooks(std::function<void()> suspend, std::function<void()> resume) {
    SuspendHook() = std::move(suspend);
    ResumeHook() = std::move(resume);
}

ExecResult Exec(const std::string& path, const std::string& cmdLine, const std::string& notice) {
    // Done before the suspend hook, so a name that cannot be run leaves the terminal untouched.
    const int check = CheckRunnable(path);
    if (check != dosOk) {
        return {check, 0};
    }
    // The terminal is taken back however the run ends.
    struct TakeBack {
        ~TakeBack() {
            if (ResumeHook()) {
                ResumeHook()();
            }
        }
    };
    if (SuspendHook()) {
        SuspendHook()();
    }
    TakeBack takeBack;
    WriteAll(notice);
    return SpawnAndWait(path, cmdLine);
}
