/*
 * Queues input events in Script and hands them out from the front, one for each ReadInput call.
 * The queue is filled before a loop runs, and DeliverScript or a modal loop then draws from it.
 * Once it is empty, ReadInput makes up events that bring waiting loops to an end. The screen
 * readers look straight into ScreenBuffer.
 */
#include "script_app.h"

#include <cstdio>
#include <cstdlib>

#include "tv/drivers.h"

TScriptApp::TScriptApp() {
    InitViews();
}
TScriptApp::~TScriptApp() = default;

void TScriptApp::Key(uint16_t keyCode, uint8_t shift) {
    TEvent e;
    e.What = evKeyDown;
    e.KeyCode = keyCode;
    e.ShiftState = shift;
    Script.push_back(e);
}

void TScriptApp::Command(uint16_t command, void* info) {
    TEvent e;
    e.What = evCommand;
    e.Command = command;
    e.InfoPtr = info;
    Script.push_back(e);
}

namespace {
TEvent MouseAt(uint16_t what, int x, int y, uint8_t buttons, bool isDouble) {
    TEvent e;
    e.What = what;
    e.Buttons = buttons;
    e.Double = isDouble;
    e.Where = {int16_t(x), int16_t(y)};
    return e;
}
}  // namespace

void TScriptApp::MouseDown(int x, int y, bool isDouble) {
    Script.push_back(MouseAt(evMouseDown, x, y, mbLeftButton, isDouble));
}
void TScriptApp::MouseMove(int x, int y) {
    Script.push_back(MouseAt(evMouseMove, x, y, mbLeftButton, false));
}
void TScriptApp::MouseAuto(int x, int y) {
    Script.push_back(MouseAt(evMouseAuto, x, y, mbLeftButton, false));
}
void TScriptApp::MouseUp(int x, int y) {
    Script.push_back(MouseAt(evMouseUp, x, y, 0, false));
}

void TScriptApp::Click(int x, int y) {
    MouseDown(x, y);
    MouseUp(x, y);
}

// Both axes step together until one arrives, then the other goes on alone: (2,2) to (5,3) moves
// through (3,3), (4,3) and (5,3). With from equal to to there is no move, just a press and a
// release.
void TScriptApp::Drag(TPoint from, TPoint to) {
    MouseDown(from.X, from.Y);
    TPoint p = from;
    while (p != to) {
        if (p.X != to.X)
            p.X = int16_t(p.X + (to.X > p.X ? 1 : -1));
        if (p.Y != to.Y)
            p.Y = int16_t(p.Y + (to.Y > p.Y ? 1 : -1));
        MouseMove(p.X, p.Y);
    }
    MouseUp(to.X, to.Y);
}

void TScriptApp::Wheel(int x, int y, int notches) {
    for (int i = 0; i < std::abs(notches); ++i) {
        TEvent e = MouseAt(evMouseWheel, x, y, 0, false);
        e.Wheel = int8_t(notches < 0 ? -1 : 1);
        Script.push_back(e);
    }
}

void TScriptApp::Paste(const std::string& text) {
    for (char c : text) {
        TEvent e;
        e.What = evPaste;
        // The uint8_t cast keeps characters from 0x80 up from being sign-extended: 0xB0 stays
        // 0x00B0 instead of becoming 0xFFB0.
        e.KeyCode = c == '\n' ? kbEnter : c == '\t' ? kbTab : uint16_t(uint8_t(c));
        e.ShiftState = 0;
        Script.push_back(e);
    }
}

// Pending is tested as well because a handler may put an event back after the last scripted one
// was taken.
void TScriptApp::DeliverScript() {
    for (int round = 0; round < 10000 && (!ScriptDone() || Pending.What != evNothing); ++round) {
        TEvent e;
        GetEvent(e);
        if (e.What != evNothing)
            HandleEvent(e);
    }
}

void TScriptApp::ReadInput(TEvent& event) {
    if (!Script.empty()) {
        event = Script.front();
        Script.pop_front();
        return;
    }
    // A loop that wants more than the script held is ended, so that a faulty
    // test fails instead of hanging: the mouse is let go and every modal view
    // is ended.
    RanDry = true;
    // DryReads is not reset between loops, so the limit covers the whole life of the application
    // object.
    if (++DryReads > 10000) {
        std::fputs("TScriptApp: a loop kept reading past the end of the script\n", stderr);
        std::abort();
    }
    event = MouseAt(evMouseUp, MouseWhere.X, MouseWhere.Y, 0, false);
    if (TView* top = TopView())
        top->EndModal(cmCancel);
}

std::string TScriptApp::Row(int y, int x, int count) {
    std::string s;
    if (ScreenBuffer == nullptr || y < 0 || y >= ScreenHeight)
        return s;
    // A negative count means the rest of the row; a count too large stops at the right edge.
    if (count < 0)
        count = ScreenWidth - x;
    for (int i = x; i < x + count && i < ScreenWidth; ++i)
        s += char(ScreenBuffer[y * ScreenWidth + i] & 0xFF);
    return s;
}

// A cell holds its character in the low byte and its attribute in the high one: 0x1F41 is 'A' with
// attribute 0x1F. Unlike Row, this needs a buffer and a cell on the screen.
char TScriptApp::CharAt(int x, int y) {
    return char(ScreenBuffer[y * ScreenWidth + x] & 0xFF);
}
uint8_t TScriptApp::AttrAt(int x, int y) {
    return uint8_t(ScreenBuffer[y * ScreenWidth + x] >> 8);
}
