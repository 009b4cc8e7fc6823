/*
 * Checks the two ways a Console treats output, chosen by whether the host output is a terminal.
 * Redirected text is passed on as a stream in the chosen code page; on a terminal it goes into
 * screen memory and the screen is drawn from there. FakeTerminal records the output and supplies
 * the keys.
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
    console.Write("\x8A\xAE\xE2 K\r\n\r\rx\r");
    EXPECT_EQ(terminal.output, "Кот K\n\r\rx\r");  // only CR LF pairs become LF
    // Fresh memory reads 0 here; even a blank written to the screen would have left 20h.
    EXPECT_EQ(memory->read8(Memory::kTextScreen), 0);
}

TEST(Console, RedirectedOutputCanBeExactCodepage866Bytes) {
    auto memory = std::make_unique<Memory>();
    FakeTerminal terminal(false);
    Console console(*memory, terminal, OutputCodepage::kCp866);
    console.Write("\x8A\xAE\xE2\r\n");
    // In this mode CR LF also stays as it is, so the output is byte for byte what the program
    // wrote.
    EXPECT_EQ(terminal.output, "\x8A\xAE\xE2\r\n");
}

TEST(Console, OnATerminalTextGoesToTheScreenWhichIsShown) {
    auto memory = std::make_unique<Memory>();
    FakeTerminal terminal(true);
    Console console(*memory, terminal, OutputCodepage::kCp866);
    console.Write("\x8A\r\nx");
    EXPECT_EQ(memory->read8(Memory::kTextScreen), 0x8A);
    EXPECT_EQ(memory->read8(Memory::kTextScreen + 160), 'x');  // CR LF starts a new line
    EXPECT_EQ(console.Screen().CursorRow(), 1);
    // The whole 80x25 screen in UTF-8 with the cursor placed after it.
    EXPECT_NE(terminal.output.find("К"), std::string::npos);
    EXPECT_NE(terminal.output.find("\x1b[25;1H"), std::string::npos);
    // The cursor is at row 1, column 1 counted from 0, which the terminal counts as 2;2.
    EXPECT_EQ(terminal.output.substr(terminal.output.size() - 6), "\x1b[2;2H");
    // The code page setting is 866 here, yet a terminal still gets UTF-8.
    EXPECT_EQ(terminal.output.find('\x8A'), std::string::npos);
}

TEST(Console, KeyReadShowsTheScreenFirstAndEndOfInputIsAKey) {
    auto memory = std::make_unique<Memory>();
    FakeTerminal terminal(true);
    Console console(*memory, terminal, OutputCodepage::kUtf8);
    terminal.keys.push_back("\x1b[11~");
    EXPECT_EQ(console.ReadKey().bytes, "\x1b[11~");
    EXPECT_FALSE(terminal.output.empty());
    // The scripted keys have run out, so the terminal returns a HostKey without bytes.
    EXPECT_TRUE(console.ReadKey().end_of_input());
}

}  // namespace
}  // namespace machine
