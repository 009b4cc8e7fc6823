// A host terminal for tests: collects what is written, hands out scripted
// keys, and reports end of input once they run out.
#pragma once

#include <deque>
#include <string>

#include "machine/host_terminal.h"

namespace machine {

class FakeTerminal : public HostTerminal {
public:
    explicit FakeTerminal(bool is_terminal = false) : is_terminal_(is_terminal) {}
    bool OutputIsTerminal() const override { return is_terminal_; }
    void Write(std::string_view bytes) override { output.append(bytes); }
    HostKey ReadKey() override {
        ++keys_read;
        if (keys.empty())
            return HostKey{};
        HostKey k{keys.front()};
        keys.pop_front();
        return k;
    }

    std::string output;
    std::deque<std::string> keys;
    int keys_read = 0;

private:
    bool is_terminal_;
};

}  // namespace machine
