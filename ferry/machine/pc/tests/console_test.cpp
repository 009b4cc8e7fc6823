/*
 * Checks what the console sends to its terminal and what it leaves in the text screen's memory,
 * both for redirected output and for a terminal. The fake terminal gathers all output in one
 * string and hands out scripted keys, so the tests write or read a key and then look at that
 * string or at single cells. The resize test puts a size change in front of the scripted keys.
 */
#include "machine/console.h"

#include <gtest/gtest.h>

#include <memory>

#include "machine/fake_terminal.h"

namespace machine {
namespace {

TEST(Console, RedirectedOutputIsUtf8AndLeavesTheScreenAlone) {
    auto memory = std::make_unique<Memory>();
    FakeTerminal terminal(false);
    Console console(*memory, terminal, OutputCodepage::kUtf8);
    // The last CR ends the text, so the look at the byte after it must stop at the end.
    console.Write("\x8A\xAE\xE2 K\r\n\r\rx\r");
    EXPECT_EQ(terminal.output, "Кот K\n\r\rx\r");  // only CR LF pairs become LF
    // Text drawn on the screen would have put 8Ah into this first cell.
    EXPECT_EQ(memory->read8(Memory::kTextScreen), 0);
}

TEST(Console, RedirectedOutputCanBeExactCodepage866Bytes) {
    auto memory = std::make_unique<Memory>();
    FakeTerminal terminal(false);
    Console console(*memory, terminal, OutputCodepage::kCp866);
    console.Write("\x8A\xAE\xE2\r\n");
    EXPECT_EQ(terminal.output, "\x8A\xAE\xE2\r\n");
}

TEST(Console, OnATerminalTextGoesToTheScreenWhichIsShown) {
    auto memory = std::make_unique<Memory>();
    FakeTerminal terminal(true);
    Console console(*memory, terminal, OutputCodepage::kCp866);
    console.Write("\x8A\r\nx");
    EXPECT_EQ(memory->read8(Memory::kTextScreen), 0x8A);
    // A row is 80 cells of 2 bytes, so offset 160 is the first cell of row 1.
    EXPECT_EQ(memory->read8(Memory::kTextScreen + 160), 'x');  // CR LF starts a new line
    EXPECT_EQ(console.Screen().CursorRow(), 1);
    // The whole 80x25 screen in UTF-8 with the cursor placed after it.
    EXPECT_NE(terminal.output.find("К"), std::string::npos);
    EXPECT_NE(terminal.output.find("\x1b[25;1H"), std::string::npos);
    // Row 1, column 1 counted from 0 is 2;2 for the terminal, a sequence of 6 bytes.
    EXPECT_EQ(terminal.output.substr(terminal.output.size() - 6), "\x1b[2;2H");
    // The 866 setting affects redirected output only: a drawn К goes out as D0h 9Ah.
    EXPECT_EQ(terminal.output.find('\x8A'), std::string::npos);
}

TEST(Console, KeyReadShowsTheScreenFirstAndEndOfInputIsAKey) {
    auto memory = std::make_unique<Memory>();
    FakeTerminal terminal(true);
    Console console(*memory, terminal, OutputCodepage::kUtf8);
    terminal.keys.push_back("\x1b[11~");
    EXPECT_EQ(console.ReadKey().bytes, "\x1b[11~");
    EXPECT_FALSE(terminal.output.empty());
    EXPECT_TRUE(console.ReadKey().end_of_input());
}

// A terminal that reports one change of size before its keys.
class ResizingTerminal : public FakeTerminal {
public:
    ResizingTerminal() : FakeTerminal(true) {}
    HostKey ReadKey() override {
        if (!resized_) {
            resized_ = true;
            // Taken after the drawing that precedes the key wait, so whatever follows it comes
            // from the resize.
            output_before_resize = output;
            return HostKey{"", true};
        }
        return FakeTerminal::ReadKey();
    }
    std::string output_before_resize;

private:
    bool resized_ = false;
};

TEST(Console, AResizeDuringTheKeyWaitShowsTheWholeScreenAgainOnAClearedTerminal) {
    auto memory = std::make_unique<Memory>();
    ResizingTerminal terminal;
    Console console(*memory, terminal, OutputCodepage::kUtf8);
    // Draws the screen once, so that a later clear can only be due to the resize.
    console.Write("x");
    terminal.keys.push_back("a");
    HostKey key = console.ReadKey();
    EXPECT_EQ(key.bytes, "a") << "the resize is no key of the program's";
    ASSERT_GT(terminal.output.size(), terminal.output_before_resize.size());
    const std::string redraw = terminal.output.substr(terminal.output_before_resize.size());
    EXPECT_EQ(redraw.rfind("\x1b[H\x1b[2J", 0), 0u) << "cleared first";
    EXPECT_NE(redraw.find("\x1b[25;1H"), std::string::npos) << "every row again";
    EXPECT_EQ(redraw.substr(redraw.size() - 6), "\x1b[1;2H") << "the cursor where it was";
}

}  // namespace
}  // namespace machine
