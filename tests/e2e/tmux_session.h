// End-to-end harness: runs a program in a detached tmux session of its own,
// types keys and mouse reports into it and reads what its pane shows.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kf::e2e {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KF_E2E_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KF_E2E_SANITIZED 1
#endif

// The longest any wait of the end-to-end tests lasts for something to show:
// generous for a loaded machine, and three times that in a sanitizer build,
// whose programs start and draw several times slower. A wait ends as soon as
// what it waits for is there.
#ifdef KF_E2E_SANITIZED
inline constexpr int kTimeoutMs = 15000;
#else
inline constexpr int kTimeoutMs = 5000;
#endif

// Runs argv (no shell) with standard input fed from `input` (closed at once
// when empty) while its standard output and error are collected, and returns
// its exit status (-1 if it could not be started, 127 if it could not be
// executed, 128+n if killed by signal n). The child starts with SIGPIPE at its
// default and no signal blocked; the calling process's signal handling is left
// alone. At timeoutMs the child is killed (SIGKILL, status 137).
struct RunResult {
    int status = -1;
    std::string out, err;
};
RunResult RunProgram(const std::vector<std::string>& argv, const std::string& input,
                     int timeoutMs = 2 * kTimeoutMs);

// RunProgram with a working directory and, when replaceEnvironment, exactly
// the given environment entries ("NAME=value").
struct RunRequest {
    std::vector<std::string> argv;
    std::string input;
    std::string directory;  // empty: the caller's
    bool replaceEnvironment = false;
    std::vector<std::string> environment;
    // Standard output is a pipe whose reader has already gone, as in
    // `program | true`: every write to it fails (EPIPE, or SIGPIPE).
    bool outputReaderGone = false;
    int timeoutMs = 2 * kTimeoutMs;
};
RunResult RunProgram(const RunRequest& request);

// The count characters of a UTF-8 row (a line of Lines()) from column on:
// the pane's cells, whatever their bytes; fewer at the row's end.
std::string Cells(const std::string& row, int column, int count);

class TmuxSession {
public:
    // Starts argv in a new detached session at cols x rows on a tmux server
    // of its own (unique socket name), with no user configuration.
    explicit TmuxSession(const std::vector<std::string>& argv, int cols = 80, int rows = 25);
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    bool Started() const { return started_; }
    const std::string& Socket() const { return socket_; }

    // Key names as tmux's send-keys knows them ("F1", "M-x", "S-Right", "Enter").
    void SendKeys(const std::vector<std::string>& keys);
    // Literal text (UTF-8), typed as it is.
    void SendText(const std::string& text);
    // Raw bytes, sent unchanged (send-keys -H).
    void SendBytes(const std::string& bytes);
    // Text pasted as a terminal pastes it: bracketed (CSI 200~ ... 201~)
    // when the program asked for that, each line break as CR.
    void Paste(const std::string& text);
    // SGR mouse reports at a 0-based cell; button 0 left, 1 middle, 2 right.
    void MousePress(int x, int y, int button = 0);
    void MouseRelease(int x, int y, int button = 0);
    void MouseDrag(int x, int y, int button = 0);
    void Click(int x, int y, int button = 0);

    // From now on, everything the pane's program writes is also written to
    // the file at path (replacing it); the pane shows it as before.
    void RecordOutput(const std::string& path);

    // Resizes the session's window (the program gets SIGWINCH).
    void Resize(int cols, int rows);

    // The pane's rows; with colours, the rows carry tmux's SGR sequences.
    std::string Capture(bool colours = false) const;
    std::vector<std::string> Lines() const;
    // The rows scrolled off the top as well, then the pane's rows: what a
    // program printed on leaving the full screen, however far it scrolled.
    std::string CaptureWithHistory() const;
    // Waits (polling, at most timeoutMs) until the pane shows text.
    bool WaitForText(const std::string& text, int timeoutMs = kTimeoutMs) const;
    // Waits until text is no longer shown.
    bool WaitForTextGone(const std::string& text, int timeoutMs = kTimeoutMs) const;
    // Waits until the pane's row `row` (0-based) satisfies test, or shows text.
    bool WaitForRow(int row, const std::function<bool(const std::string&)>& test,
                    int timeoutMs = kTimeoutMs) const;
    bool WaitForRowText(int row, const std::string& text, int timeoutMs = kTimeoutMs) const;
    // The first row that shows text, or -1.
    int RowOf(const std::string& text) const;
    // The column (in characters, not bytes) where text starts on row, or -1.
    int ColumnOf(int row, const std::string& text) const;
    // A tmux format of the pane, e.g. "#{alternate_on}" or "#{pane_dead}".
    std::string Format(const std::string& format) const;

private:
    RunResult Tmux(std::vector<std::string> args) const;

    std::string socket_;
    std::string socketPath_;
    bool started_ = false;
};

}  // namespace kf::e2e
