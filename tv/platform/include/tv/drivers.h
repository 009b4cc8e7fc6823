// The contract between the views and the machine they run on: the screen
// buffer the views draw into, and the keyboard and mouse events they read.
// Views never talk to the terminal: a TDisplay shows the buffer and a TInput
// supplies the bytes the user typed, and tests install fakes for both.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tv/event.h"
#include "tv/input_source.h"

// ---- What the host provides ------------------------------------------------

// One cell of the PC text screen: the character (code page 437) in the low
// byte, the attribute in the high byte.
using TScreenCell = uint16_t;

class TDisplay {
public:
    virtual ~TDisplay() = default;
    // The size of the host's screen in cells.
    virtual TPoint Size() const = 0;
    // Shows the cells (cols x rows, row by row) and the cursor; an
    // implementation sends only what changed since the last call.
    virtual void Present(const TScreenCell* cells, int cols, int rows, TPoint cursor,
                         bool cursorVisible) = 0;
    // Hands the terminal back to the user (DOS shell) and takes it again.
    virtual void Suspend() {}
    virtual void Resume() {}
    // Asks the host to show cols x rows cells (xterm's window-size request);
    // the host may ignore it.
    virtual void RequestSize(int /*cols*/, int /*rows*/) {}
};

class TClock {
public:
    virtual ~TClock() = default;
    // Timer ticks (18.2 a second) since an arbitrary start.
    virtual uint32_t Ticks() const = 0;
};

// ---- Video manager ---------------------------------------------------------

constexpr uint16_t smBW80 = 0x0002, smCO80 = 0x0003, smMono = 0x0007, smFont8x8 = 0x0100;

extern uint16_t ScreenMode;
extern int16_t ScreenWidth;        // 80
extern int16_t ScreenHeight;       // 25 (24 on a 24-row host), or 43/50 in smFont8x8
extern bool HiResScreen;           // the host showed at least 80x43 at start-up
extern TScreenCell* ScreenBuffer;  // ScreenWidth x ScreenHeight cells

// The smallest host that can show the screen. A smaller one is shown a
// notice with its size and this size instead of the screen, and input is
// dropped until it has grown (HostTooSmall).
constexpr int MinHostCols = 80, MinHostRows = 24;

void InitVideo();
void DoneVideo();
// Sets ScreenMode and sizes the screen for it: 25 rows (24 while the host has
// fewer than 25), or in smFont8x8 50 rows when the host has (or had at
// start-up) 50, else 43. Asks the host for 80x25 or 80x43/50.
void SetVideoMode(uint16_t mode);
// In the 25-line mode, gives the screen 24 or 25 rows as the host's size now
// calls for (without asking the host for a size). True when ScreenHeight
// changed: the views must then follow the new screen.
bool FitScreenToHost();
// True while the host shows fewer than MinHostCols x MinHostRows cells.
bool HostTooSmall();
// Cursor position in screen coordinates and visibility, shown on the next flush.
void SetCursor(int x, int y);
void ShowCursor();
void HideCursor();
// Presents ScreenBuffer on the installed display.
void FlushScreen();

// ---- Event manager ---------------------------------------------------------

extern uint16_t DoubleDelay;  // ticks between the presses of a double click (8)
extern uint16_t RepeatDelay;  // ticks before the first evMouseAuto (8)
extern bool MouseEvents;
extern uint8_t MouseButtons;  // buttons held now
extern TPoint MouseWhere;     // last mouse position, screen coordinates

void InitEvents();
void DoneEvents();
// Each fills Event, or sets Event.What = evNothing when nothing is waiting.
void GetMouseEvent(TEvent& Event);
void GetKeyEvent(TEvent& Event);
// The shift state of the last key or mouse event (kbXXXShift flags).
uint8_t GetShiftState();
// Blocks until input may be waiting or maxTicks have passed; never spins.
void WaitForEvents(uint32_t maxTicks);

// ---- Installing the host ---------------------------------------------------

// The real terminal: display, input and wall clock on the controlling
// terminal. Fails (returns false, with a one-line reason) when TERM cannot
// show a full-screen program (TerminalTypeUsable), or when standard input or
// output is not a terminal.
bool InstallTerminal(std::string* why);
// False for a TERM that is unset (nullptr), empty or "dumb".
bool TerminalTypeUsable(const char* term);
// Any display, input source and clock (tests install a FakeTerminal).
void InstallHost(TDisplay* display, TInputSource* input, TClock* clock);
// Hands the installed display to another program for a while (the DOS shell:
// TDisplay::Suspend) and takes it back (TDisplay::Resume); without a display
// they do nothing.
void SuspendDisplay();
void ResumeDisplay();
