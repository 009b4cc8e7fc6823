// The console of the emulated PC: what DOS writes to standard output and the
// key read without echo. When the host's standard output is a terminal, the
// text goes through the teletype onto the emulated screen and the 80x25
// screen is shown on the terminal; otherwise output is redirected, as DOS
// would see it: the text goes to standard output (as UTF-8, or as the exact
// code page 866 bytes) and the emulated screen is left alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "machine/host_terminal.h"
#include "machine/memory.h"
#include "machine/text_screen.h"

namespace machine {

enum class OutputCodepage { kUtf8, kCp866 };

class Console {
public:
    Console(Memory& memory, HostTerminal& terminal, OutputCodepage codepage);

    // Text in code page 866.
    void Write(std::string_view cp866);
    // One key without echo; end of input counts as a key.
    HostKey ReadKey();
    // Shows the screen as it is now (when output is a terminal).
    void Refresh();
    // Leaves the terminal below the shown screen, with plain colours.
    void Finish();

    TextScreen& Screen() { return screen_; }
    bool ShowsScreen() const { return terminal_.OutputIsTerminal(); }

private:
    std::string RenderScreen() const;

    TextScreen screen_;
    HostTerminal& terminal_;
    OutputCodepage codepage_;
    bool screen_shown_ = false;
};

}  // namespace machine
