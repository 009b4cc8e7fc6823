// The host side of the emulated PC's console: standard output and the key
// input. Behind an interface so that tests can run the console on a fake.
#pragma once

#include <string>
#include <string_view>

namespace machine {

// One key as read from the host: the bytes of one character, or the whole
// escape sequence of a function key; empty at end of input. `resized` marks
// no key but a terminal that changed its size while the wait went on.
struct HostKey {
    std::string bytes;
    bool resized = false;
    bool end_of_input() const { return bytes.empty() && !resized; }
};

class HostTerminal {
public:
    virtual ~HostTerminal() = default;
    // True when standard output is a terminal (the emulated screen is shown).
    virtual bool OutputIsTerminal() const = 0;
    virtual void Write(std::string_view bytes) = 0;
    // One key without echo; end of input counts as a key and never blocks. A
    // terminal may also answer that its size changed (HostKey::resized).
    virtual HostKey ReadKey() = 0;
};

// Standard input and output of this process.
class PosixTerminal : public HostTerminal {
public:
    explicit PosixTerminal(int input_fd = 0, int output_fd = 1);
    bool OutputIsTerminal() const override { return output_is_terminal_; }
    void Write(std::string_view bytes) override;
    HostKey ReadKey() override;

private:
    int input_fd_;
    int output_fd_;
    bool output_is_terminal_;
};

// Gives the terminal back the modes a key wait of PosixTerminal changed, if
// one is under way. Async-signal-safe: for signal handlers.
void RestoreTerminalAfterSignal();

}  // namespace machine
