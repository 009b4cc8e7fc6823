// The event manager on the fake terminal and its hand-driven clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <utility>

#include "tv/drivers.h"
#include "tv/fake_terminal.h"
#include "tv/keys.h"

namespace {

// Each test scripts input into the fake terminal first and then pulls it out one event at a time,
// so order is checked exactly. Time stands still unless a test calls term.Advance, which makes
// tick counts exact too. The globals MouseButtons and MouseWhere and GetShiftState() are checked
// between reads, because they follow the events already read and not the input still queued.
class EventManager : public ::testing::Test {
protected:
    void SetUp() override {
        // Both delays are globals that a test may change, as AutoRepeatFollowsRepeatDelay does, so
        // they are set again before each test. The tick counts below rely on the value 8.
        DoubleDelay = 8;
        RepeatDelay = 8;
        term.Install();
    }
    void TearDown() override { DoneEvents(); }

    // Fetches a single event; What is evNothing when no mouse event is due. Many tests read once
    // more after the last expected event to prove that nothing extra was made.
    TEvent Mouse() {
        TEvent e;
        GetMouseEvent(e);
        return e;
    }
    TEvent Key() {
        TEvent e;
        GetKeyEvent(e);
        return e;
    }

    FakeTerminal term;
};

TEST_F(EventManager, PressMoveRelease) {
    term.MouseDown(10, 5);
    term.MouseMove(12, 6);
    term.MouseMove(12, 6);  // same cell: no event
    term.MouseUp(12, 6);
    TEvent e = Mouse();
    EXPECT_EQ(e.What, evMouseDown);
    EXPECT_EQ(e.Buttons, mbLeftButton);
    EXPECT_EQ(e.Where, (TPoint{10, 5}));
    EXPECT_FALSE(e.Double);
    // The release is already queued here, yet the button still reads as held: the global changes
    // only when the evMouseUp is read.
    EXPECT_EQ(MouseButtons, mbLeftButton);
    e = Mouse();
    EXPECT_EQ(e.What, evMouseMove);
    EXPECT_EQ(e.Where, (TPoint{12, 6}));
    EXPECT_EQ(MouseWhere, (TPoint{12, 6}));
    e = Mouse();
    EXPECT_EQ(e.What, evMouseUp);
    EXPECT_EQ(e.Where, (TPoint{12, 6}));
    EXPECT_EQ(MouseButtons, 0);
    EXPECT_EQ(Mouse().What, evNothing);
}

TEST_F(EventManager, SecondButtonWhileHeld) {
    term.MouseDown(4, 4, mbLeftButton);
    // The third argument is the whole set of buttons now down, not the one that changed. Adding
    // the right button is a second press; going from both to right alone is a partial release.
    term.MouseDown(4, 4, mbLeftButton | mbRightButton);
    term.MouseMove(4, 4, mbRightButton);  // left released, right still held
    term.MouseUp(4, 4);
    TEvent e = Mouse();
    EXPECT_EQ(e.What, evMouseDown);
    e = Mouse();
    EXPECT_EQ(e.What, evMouseDown);
    EXPECT_EQ(e.Buttons, mbLeftButton | mbRightButton);
    EXPECT_FALSE(e.Double);  // other buttons than the first press
    e = Mouse();
    EXPECT_EQ(e.What, evMouseUp);  // the partial release gave no event
    EXPECT_EQ(e.Buttons, 0);
    EXPECT_EQ(MouseButtons, 0);
}

// A terminal larger than the screen: the cells right of and below it are
// the host's, not the program's.
class LargeTerminal : public EventManager {
protected:
    void SetUp() override {
        // Resized before the base SetUp installs the terminal, so it has its full size from the
        // start. The program's screen stays 80 x 25 inside it: columns 0 to 79, rows 0 to 24.
        term.Resize(120, 40);
        EventManager::SetUp();
    }
};

TEST_F(LargeTerminal, PressesOutsideTheScreenAreDropped) {
    // The first column to the right of the screen, the first row below it, both at once, and the
    // last cell of the 120 x 40 terminal.
    const TPoint outside[] = {{80, 5}, {5, 25}, {80, 25}, {119, 39}};
    for (TPoint p : outside) {
        SCOPED_TRACE(testing::Message() << p.X << "," << p.Y);
        term.MouseDown(p.X, p.Y);
        term.MouseMove(10, 10);  // dragged onto the screen: still not a press
        term.Advance(20);        // no auto-repeat either
        term.MouseUp(10, 10);
        EXPECT_EQ(Mouse().What, evNothing);
        EXPECT_EQ(Mouse().What, evNothing);
        EXPECT_EQ(MouseButtons, 0);
    }
    // The next press on the screen is an ordinary one, and no double click.
    term.MouseDown(10, 10);
    // The dropped gestures ended with a release at this very cell and no tick has passed since.
    // Double would be set if a dropped press counted as a first click.
    TEvent e = Mouse();
    EXPECT_EQ(e.What, evMouseDown);
    EXPECT_FALSE(e.Double);
}

// Once a press has begun on the screen, its drag is followed outside with each coordinate held to
// the last cell: (100,30), (110,35) and (115,38) all become (79,24). The release must still
// arrive, or the program would believe the button held for good.
TEST_F(LargeTerminal, DragLeavingTheScreenIsClampedToItsEdge) {
    term.MouseDown(70, 20);
    term.MouseMove(100, 30);
    term.MouseMove(110, 35);  // the same clamped cell: no event
    term.MouseUp(115, 38);
    EXPECT_EQ(Mouse().What, evMouseDown);
    TEvent e = Mouse();
    EXPECT_EQ(e.What, evMouseMove);
    EXPECT_EQ(e.Where, (TPoint{79, 24}));
    e = Mouse();
    EXPECT_EQ(e.What, evMouseUp);
    EXPECT_EQ(e.Where, (TPoint{79, 24}));
    EXPECT_EQ(MouseButtons, 0);
}

// The second report changes both the buttons and the place. Only the place counts: x 90 is clamped
// to 79 and the event is a move that carries the left button alone.
TEST_F(LargeTerminal, SecondButtonPressedOutsideIsIgnoredWhileTheFirstDrags) {
    term.MouseDown(10, 10, mbLeftButton);
    term.MouseDown(90, 10, mbLeftButton | mbRightButton);
    term.MouseUp(90, 10);
    EXPECT_EQ(Mouse().What, evMouseDown);
    TEvent e = Mouse();
    EXPECT_EQ(e.What, evMouseMove);
    EXPECT_EQ(e.Buttons, mbLeftButton);
    EXPECT_EQ(e.Where, (TPoint{79, 10}));
    EXPECT_EQ(Mouse().What, evMouseUp);
}

TEST_F(EventManager, AutoRepeatFirstAfterRepeatDelayThenEveryTick) {
    term.MouseDown(3, 3);
    ASSERT_EQ(Mouse().What, evMouseDown);
    // Nothing until RepeatDelay ticks have passed.
    for (int t = 1; t < 8; ++t) {
        // Polled after every single tick, so a repeat that came early would be caught at its own
        // tick. Ticks 1 to 7 give nothing; the eighth gives the first evMouseAuto.
        term.Advance(1);
        EXPECT_EQ(Mouse().What, evNothing) << "tick " << t;
    }
    term.Advance(1);
    TEvent e = Mouse();
    EXPECT_EQ(e.What, evMouseAuto);
    EXPECT_EQ(e.Where, (TPoint{3, 3}));
    EXPECT_EQ(e.Buttons, mbLeftButton);
    EXPECT_EQ(Mouse().What, evNothing);  // one per tick
    for (int t = 0; t < 3; ++t) {
        term.Advance(1);
        EXPECT_EQ(Mouse().What, evMouseAuto);
        EXPECT_EQ(Mouse().What, evNothing);
    }
    term.MouseUp(3, 3);
    EXPECT_EQ(Mouse().What, evMouseUp);
    // 20 ticks are well past RepeatDelay, so a repeat still armed after the release would show.
    term.Advance(20);
    EXPECT_EQ(Mouse().What, evNothing);  // no repeat once released
}

TEST_F(EventManager, AutoRepeatFollowsRepeatDelay) {
    // Changed after SetUp has installed the terminal, so the new value must take effect without
    // another installation: two ticks give nothing, the third gives the repeat.
    RepeatDelay = 3;
    term.MouseDown(3, 3);
    ASSERT_EQ(Mouse().What, evMouseDown);
    term.Advance(2);
    EXPECT_EQ(Mouse().What, evNothing);
    term.Advance(1);
    EXPECT_EQ(Mouse().What, evMouseAuto);
}

// A double click needs the same cell, the same button and a gap of at most DoubleDelay. The limit
// itself counts: 8 ticks are a double click, 9 are not.
TEST_F(EventManager, DoubleClicks) {
    struct Case {
        const char* name;
        uint32_t gap;      // ticks between the presses
        int secondX;       // where the second press is
        uint8_t buttons2;  // which button the second press uses
        bool isDouble;
    } cases[] = {
        {"quick, same cell", 4, 10, mbLeftButton, true},
        {"exactly DoubleDelay", 8, 10, mbLeftButton, true},
        {"too slow", 9, 10, mbLeftButton, false},
        {"moved", 2, 11, mbLeftButton, false},
        {"other button", 2, 10, mbRightButton, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Installed anew for each case. No ticks pass between cases, so the last press of one
        // could otherwise pair with the first click of the next.
        term.Install();
        term.Click(10, 4);
        ASSERT_EQ(Mouse().What, evMouseDown);
        ASSERT_EQ(Mouse().What, evMouseUp);
        term.Advance(c.gap);
        term.MouseDown(c.secondX, 4, c.buttons2);
        TEvent e = Mouse();
        ASSERT_EQ(e.What, evMouseDown);
        EXPECT_EQ(e.Double, c.isDouble);
        term.MouseUp(c.secondX, 4);
        EXPECT_EQ(Mouse().What, evMouseUp);
    }
}

// All three clicks fall on one cell in the same tick, so the third is close enough to the second.
// It is still an ordinary press, because the second click has used up the pair.
TEST_F(EventManager, ThirdQuickClickIsNotAnotherDouble) {
    for (int i = 0; i < 3; ++i) term.Click(5, 5);
    bool doubles[3];
    for (bool& d : doubles) {
        TEvent e = Mouse();
        ASSERT_EQ(e.What, evMouseDown);
        d = e.Double;
        ASSERT_EQ(Mouse().What, evMouseUp);
    }
    EXPECT_FALSE(doubles[0]);
    EXPECT_TRUE(doubles[1]);
    EXPECT_FALSE(doubles[2]);
}

TEST_F(EventManager, KeysCarryTheirShiftState) {
    // In these sequences the second number is 1 plus the modifier bits (Shift 1, Alt 2, Ctrl 4): 2
    // means Shift, 5 means Ctrl. Alt with a letter comes as ESC followed by the letter.
    term.PushBytes("\x1b[1;2C");  // Shift+Right
    term.PushBytes("\x1b[1;5D");  // Ctrl+Left
    term.PushBytes("\x1bx");      // Alt-X
    term.PushKey(kbF1);
    struct {
        uint16_t code;
        uint8_t shift;
    } expected[] = {
        {kbRight, kbLeftShift}, {kbCtrlLeft, kbCtrlShift}, {kbAltX, kbAltShift}, {kbF1, 0}};
    for (const auto& x : expected) {
        TEvent e = Key();
        ASSERT_EQ(e.What, evKeyDown);
        EXPECT_EQ(e.KeyCode, x.code);
        EXPECT_EQ(e.ShiftState, x.shift);
        EXPECT_EQ(GetShiftState(), x.shift);
    }
    EXPECT_EQ(Key().What, evNothing);
}

// Ctrl-Z stops a program that has job control (the host does it, and no key
// arrives); without job control it is a key. Pasted, it is never a stop.
TEST_F(EventManager, CtrlZStopsWithJobControlAndIsAKeyWithout) {
    for (bool jobControl : {true, false}) {
        SCOPED_TRACE(jobControl);
        term.JobControl = jobControl;
        // The terminal's count runs on through both passes, so each pass compares with its own
        // starting value.
        const int stopsBefore = term.Stops();
        term.PushBytes("\x1a");
        // Pushed on its own because in one literal the hex escape would take in the letter:
        // "\x1aa" is not Ctrl-Z followed by a.
        term.PushBytes("a");
        TEvent e = Key();
        if (jobControl) {
            EXPECT_EQ(e.What, evNothing);
            EXPECT_EQ(term.Stops(), stopsBefore + 1);
        } else {
            EXPECT_EQ(e.What, evKeyDown);
            EXPECT_EQ(e.KeyCode, kbCtrlZ);
        }
        // The key typed behind Ctrl-Z must survive in both cases, also when Ctrl-Z itself was
        // consumed as a stop.
        e = Key();
        EXPECT_EQ(e.What, evKeyDown);
        EXPECT_EQ(e.KeyCode & 0xFF, 'a');
        term.PushBytes("\x1b[200~\x1a\x1b[201~");
        // Reads the paste to its end, whatever events it gives; only the number of stops matters
        // here, and it must not have grown.
        while (Key().What != evNothing) {
        }
        EXPECT_EQ(term.Stops(), stopsBefore + (jobControl ? 1 : 0));
    }
}

TEST_F(EventManager, ShiftStateFromMouseReports) {
    // In an SGR mouse report 16 is the Ctrl bit added to button 0, the coordinates count from 1,
    // and a final M means a press.
    term.PushBytes("\x1b[<16;4;4M");  // Ctrl+click
    TEvent e = Mouse();
    EXPECT_EQ(e.What, evMouseDown);
    EXPECT_EQ(GetShiftState(), kbCtrlShift);
}

TEST_F(EventManager, LongPasteLosesNothing) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += char('a' + i % 26);
    // Typed by a terminal without bracketed paste, and bracketed.
    const struct {
        std::string bytes;
        uint16_t what;
    } pastes[] = {{text, evKeyDown}, {"\x1b[200~" + text + "\x1b[201~", evPaste}};
    for (const auto& paste : pastes) {
        // The Up key marks the end. A lost character breaks the run of letters; if a multiple of
        // 26 were lost the letters would still match, but Up would arrive too early.
        term.PushBytes(paste.bytes + "\x1b[A");
        for (int i = 0; i < 5000; ++i) {
            TEvent e = Key();
            ASSERT_EQ(e.What, paste.what) << i;
            ASSERT_EQ(e.CharCode, uint8_t('a' + i % 26)) << i;
        }
        TEvent e = Key();
        EXPECT_EQ(e.What, evKeyDown);
        EXPECT_EQ(e.KeyCode, kbUp);
        EXPECT_EQ(Key().What, evNothing);
    }
}

TEST_F(EventManager, LoneEscIsTheEscKey) {
    // An ESC byte may also begin a sequence. Here it must come out as a key of its own and leave
    // the sequence of the next key whole.
    term.PushBytes("\x1b");
    term.PushKey(kbF2);
    EXPECT_EQ(Key().KeyCode, kbEsc);
    EXPECT_EQ(Key().KeyCode, kbF2);
}

TEST_F(EventManager, WheelNotchesAreWheelEventsWhereTheMouseIs) {
    // Button codes 64 and 65 are wheel up and wheel down, read back as Wheel -1 and 1. The reports
    // count from 1, so 4;6 is the cell (3,5).
    term.PushBytes("\x1b[<64;4;6M\x1b[<65;5;7M");
    TEvent e = Mouse();
    EXPECT_EQ(e.What, evMouseWheel);
    EXPECT_EQ(e.Wheel, -1);
    EXPECT_EQ(e.Where, (TPoint{3, 5}));
    e = Mouse();
    EXPECT_EQ(e.What, evMouseWheel);
    EXPECT_EQ(e.Wheel, 1);
    EXPECT_EQ(e.Where, (TPoint{4, 6}));
    EXPECT_EQ(Mouse().What, evNothing);
    EXPECT_EQ(Key().What, evNothing);
}

TEST_F(EventManager, WheelLeavesAHeldButtonAlone) {
    term.MouseDown(3, 3);
    // The report's 4;4 is the cell of the press, (3,3), so no move event comes with the wheel. The
    // event still carries the held left button, and the release after it is the real one.
    term.PushBytes("\x1b[<65;4;4M");
    term.MouseUp(3, 3);
    EXPECT_EQ(Mouse().What, evMouseDown);
    TEvent e = Mouse();
    EXPECT_EQ(e.What, evMouseWheel);
    EXPECT_EQ(e.Buttons, mbLeftButton);
    EXPECT_EQ(Mouse().What, evMouseUp);
}

TEST_F(LargeTerminal, WheelOutsideTheScreenIsDropped) {
    // The cells (99,9) and (9,29), each outside in one direction only. Unlike a drag, a wheel
    // notch is not clamped to the edge.
    term.PushBytes("\x1b[<65;100;10M\x1b[<64;10;30M");
    EXPECT_EQ(Mouse().What, evNothing);
}

TEST_F(EventManager, PastedTextArrivesAsPasteEventsNotKeys) {
    // CR LF inside the paste is one line break, so it gives a single kbEnter. The CR behind the
    // end marker is a typed key again. The low byte of each code expected below is the character:
    // 0x184F is O, 0x256B is k.
    term.PushBytes("\x1b[200~Ok\r\nA\tb\x1b[201~\r");
    struct Expected {
        uint16_t what, keyCode;
    } expected[] = {
        {evPaste, 0x184F}, {evPaste, 0x256B}, {evPaste, kbEnter},   {evPaste, 0x1E41},
        {evPaste, kbTab},  {evPaste, 0x3062}, {evKeyDown, kbEnter},
    };
    for (const Expected& x : expected) {
        TEvent e = Key();
        EXPECT_EQ(e.What, x.what);
        EXPECT_EQ(e.KeyCode, x.keyCode);
    }
    EXPECT_EQ(Key().What, evNothing);
    EXPECT_EQ(GetShiftState(), 0);  // pasted text sets no shift state
}

TEST_F(EventManager, PasteWhoseEndNeverComesEndsAfterTheWait) {
    term.PushBytes("\x1b[200~ab");
    EXPECT_EQ(Key().What, evPaste);
    EXPECT_EQ(Key().What, evPaste);
    // With both characters read and no end marker to come, the paste must be over. Otherwise this
    // Enter, and whatever is typed later, would still be taken as pasted text.
    term.PushBytes("\r");
    TEvent e = Key();
    EXPECT_EQ(e.What, evKeyDown);
    EXPECT_EQ(e.KeyCode, kbEnter);
}

// Input that arrives in stages: bytes, a read that finds nothing, a resize
// that interrupts a read.
class TStagedInput : public TInputSource {
public:
    // Only Bytes delivers anything. Nothing and Resize both make the read return 0; Resize also
    // raises the flag that TakeResize reports.
    enum Kind { Bytes, Nothing, Resize };
    struct Stage {
        Kind kind;
        std::string bytes;
    };
    std::deque<Stage> stages;
    // Each call uses up one whole stage and ignores the wait it is given. A stage must fit into
    // cap, since it leaves the queue before its bytes are copied.
    size_t Read(uint8_t* buf, size_t cap, int) override {
        if (stages.empty())
            return 0;
        Stage stage = stages.front();
        stages.pop_front();
        if (stage.kind == Resize)
            resized = true;
        if (stage.kind != Bytes)
            return 0;
        size_t n = std::min(cap, stage.bytes.size());
        std::copy_n(stage.bytes.begin(), n, buf);
        return n;
    }
    // Reading the flag clears it, so one Resize stage is reported once.
    bool TakeResize() override { return std::exchange(resized, false); }
    bool resized = false;
};

TEST_F(EventManager, AResizeDuringAPasteDoesNotCutItOff) {
    TStagedInput input;
    // The paste is split by an empty read and an interrupted one. Neither may count as its end, or
    // c and d would arrive as keys.
    input.stages = {{TStagedInput::Bytes, "\x1b[200~ab"},
                    {TStagedInput::Nothing, ""},
                    {TStagedInput::Resize, ""},
                    {TStagedInput::Bytes, "cd\x1b[201~\r"}};
    // Only the input source is replaced; the fake terminal keeps its other two places in the host.
    InstallHost(&term, &input, &term);
    InitEvents();
    // Counted after the installation, so that only drawing done while the keys are read can raise
    // it.
    int presents = term.PresentCount();
    for (char c : std::string("abcd")) {
        TEvent e = Key();
        EXPECT_EQ(e.What, evPaste) << c;
        EXPECT_EQ(e.CharCode, uint8_t(c));
    }
    TEvent e = Key();
    EXPECT_EQ(e.What, evKeyDown);
    EXPECT_EQ(e.KeyCode, kbEnter);
    EXPECT_GT(term.PresentCount(), presents);  // the resize repainted
}

// At 60 x 20 the program cannot be shown properly, so input must not reach it unseen. The press
// already reported still gets its release, at (10,10) and not at (12,12), as the move there was
// dropped.
TEST_F(EventManager, NothingActsWhileTheTerminalIsTooSmall) {
    term.MouseDown(10, 10);
    ASSERT_EQ(Mouse().What, evMouseDown);
    term.Resize(60, 20);
    term.PushKey(kbEnter);
    term.PushText("abc");
    term.MouseMove(12, 12);
    // The press under way ends where it was; keys and moves are dropped.
    TEvent e = Mouse();
    EXPECT_EQ(e.What, evMouseUp);
    EXPECT_EQ(e.Where, (TPoint{10, 10}));
    EXPECT_EQ(Key().What, evNothing);
    term.Advance(20);
    EXPECT_EQ(Mouse().What, evNothing);  // no auto-repeat
    term.Resize(80, 24);
    // The program has already been told of the release, so reporting these would give it a move
    // and a second release without a press.
    term.MouseMove(14, 14);  // still the button pressed before: dropped
    term.MouseUp(14, 14);
    term.PushKey(kbF2);
    EXPECT_EQ(Mouse().What, evNothing);
    EXPECT_EQ(Key().KeyCode, kbF2);
}

TEST_F(EventManager, WaitReturnsWithoutInput) {
    // On the fake terminal nothing ever arrives while waiting; the call must
    // come back rather than spin or block.
    WaitForEvents(100);
    EXPECT_EQ(Key().What, evNothing);
}

TEST_F(EventManager, ResizeRepaintsAtOnce) {
    // A cell holds its attribute in the high byte and its character in the low one: 0x1F41 is A,
    // 0x1F42 is B.
    ScreenBuffer[0] = 0x1F41;
    FlushScreen();
    int before = term.PresentCount();
    term.Resize(100, 30);
    ScreenBuffer[1] = 0x1F42;  // drawn but not yet flushed
    WaitForEvents(0);
    // Exactly one repaint, made inside the wait without a FlushScreen. It takes the buffer as it
    // now stands, so the B not yet flushed appears beside the A.
    EXPECT_EQ(term.PresentCount(), before + 1);
    EXPECT_EQ(term.Row(0).substr(0, 2), "AB");
    EXPECT_EQ(term.Char(85, 0), ' ');  // blank space around the screen
}

}  // namespace
