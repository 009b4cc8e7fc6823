// Drives a real application (TApplication or one derived from it) through a
// script of events, with actions that run at chosen points of the event
// stream: while a modal dialog is open, after a command was handled. For
// headless tests that assert on the screen buffer and on the program's state.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "script_app.h"
#include "tv/drivers.h"
#include "tv/program.h"

template <class Base>
class TScripted : public Base {
public:
    template <class... Args>
    explicit TScripted(Args&&... args) : Base(std::forward<Args>(args)...) {}

    void Key(uint16_t keyCode, uint8_t shift = 0) {
        TEvent e;
        e.What = evKeyDown;
        e.KeyCode = keyCode;
        e.ShiftState = shift;
        Push(e);
    }
    void Command(uint16_t command, void* info = nullptr) {
        TEvent e;
        e.What = evCommand;
        e.Command = command;
        e.InfoPtr = info;
        Push(e);
    }
    void Mouse(uint16_t what, int x, int y, uint8_t buttons = mbLeftButton) {
        TEvent e;
        e.What = what;
        e.Buttons = what == evMouseUp ? 0 : buttons;
        e.Double = false;
        e.Where = {int16_t(x), int16_t(y)};
        Push(e);
    }
    void Click(int x, int y) {
        Mouse(evMouseDown, x, y);
        Mouse(evMouseUp, x, y);
    }
    void Text(const std::string& cp437) {
        for (unsigned char c : cp437) Key(uint16_t(c));
    }
    // Runs action when the loop reaches this point, after the screen has been
    // brought up to date.
    void Do(std::function<void()> action) {
        Script.push_back(Step{TEvent(), std::move(action), false});
    }
    bool ScriptDone() const { return Script.empty(); }
    // Set when a loop asked for more events than the script held.
    bool RanDry = false;

    // Screen contents straight from the screen buffer (code page 437), read
    // as the framework's scripted application reads them.
    static std::string Row(int y, int x = 0, int count = -1) {
        return TScriptApp::Row(y, x, count);
    }
    static uint8_t CharAt(int x, int y) { return uint8_t(TScriptApp::CharAt(x, y)); }
    static uint8_t AttrAt(int x, int y) { return TScriptApp::AttrAt(x, y); }
    // The first row holding text, or -1.
    static int FindRow(const std::string& text) {
        for (int y = 0; y < ScreenHeight; ++y)
            if (Row(y).find(text) != std::string::npos)
                return y;
        return -1;
    }

protected:
    void ReadInput(TEvent& event) override {
        event.What = evNothing;
        if (!Script.empty()) {
            Step& s = Script.front();
            if (!s.action) {
                event = s.event;
                Script.pop_front();
                return;
            }
            if (!s.armed) {
                s.armed = true;  // evNothing now: the loop updates the screen first
                return;
            }
            auto action = std::move(s.action);
            Script.pop_front();
            action();
            return;
        }
        // A loop that wants more than the script held is ended, so that a
        // faulty test fails instead of hanging: the mouse is let go and every
        // modal view is ended.
        RanDry = true;
        if (++DryReads > 10000) {
            std::fputs("TScripted: a loop kept reading past the end of the script\n", stderr);
            std::abort();
        }
        event.What = evMouseUp;
        event.Buttons = 0;
        event.Double = false;
        event.Where = MouseWhere;
        if (TView* top = this->TopView())
            top->EndModal(cmCancel);
    }
    void WaitForInput() override {}

private:
    struct Step {
        TEvent event;
        std::function<void()> action;
        bool armed = false;
    };
    void Push(const TEvent& e) {
        Step s;
        s.event = e;
        Script.push_back(std::move(s));
    }
    std::deque<Step> Script;
    int DryReads = 0;
};
