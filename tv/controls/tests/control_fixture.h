// A dialog on the scripted application's desktop, with helpers to run the
// scripted events through the application and to read the screen at a view.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script_app.h"
#include "tv/dialog.h"

// A selectable view that records the broadcasts and commands it sees; it
// takes no keys, so the dialog's post-process phase still gets them.
class TRecorder : public TView {
public:
    explicit TRecorder(const TRect& r) : TView(r) {
        Options |= ofSelectable | ofPostProcess;
        EventMask |= evBroadcast;
    }
    void HandleEvent(TEvent& e) override {
        TView::HandleEvent(e);
        if (e.What == evBroadcast && e.Command != cmReceivedFocus && e.Command != cmReleasedFocus &&
            e.Command != cmCommandSetChanged && e.Command != cmGrabDefault &&
            e.Command != cmReleaseDefault) {
            Broadcasts.push_back(e.Command);
            BroadcastSenders.push_back(e.InfoPtr);
        }
    }
    std::vector<uint16_t> Broadcasts;
    std::vector<void*> BroadcastSenders;
};

// A selectable view that takes every typed character, as an input line does,
// so that a plain letter never reaches the post-process phase.
class TTyping : public TView {
public:
    explicit TTyping(const TRect& r) : TView(r) { Options |= ofSelectable; }
    void HandleEvent(TEvent& e) override {
        TView::HandleEvent(e);
        if (e.What == evKeyDown && e.CharCode != 0 && e.CharCode != '\r') {
            Typed += char(e.CharCode);
            ClearEvent(e);
        }
    }
    std::string Typed;
};

class ControlTest : public ::testing::Test {
protected:
    ControlTest() {
        Dialog = new TDialog(TRect(0, 0, 60, 20), "Controls");
        App.DeskTop->Insert(Dialog);
    }

    // Inserts v into the dialog and returns it.
    template <class T>
    T* Add(T* v) {
        Dialog->Insert(v);
        return v;
    }

    // Runs the script (and every event the views put back) through the
    // application; returns the commands no view took, in order.
    std::vector<uint16_t> Pump() {
        std::vector<uint16_t> commands;
        for (int guard = 0; guard < 1000; ++guard) {
            if (App.ScriptDone() && TProgram::Pending.What == evNothing) {
                break;
            }
            TEvent e;
            App.GetEvent(e);
            if (e.What == evNothing) {
                break;
            }
            App.HandleEvent(e);
            if (e.What == evCommand) {
                commands.push_back(e.Command);
                CommandSenders.push_back(e.InfoPtr);
            }
        }
        EXPECT_FALSE(App.RanDry);
        return commands;
    }

    // Screen position of a view's local point.
    static TPoint At(const TView* v, int x, int y) {
        return v->MakeGlobal({int16_t(x), int16_t(y)});
    }
    // The characters of row y of a view, Size.X wide.
    static std::string Text(const TView* v, int y) {
        TPoint p = At(v, 0, y);
        return TScriptApp::Row(p.Y, p.X, v->Size.X);
    }
    static uint8_t Attr(const TView* v, int x, int y) {
        TPoint p = At(v, x, y);
        return TScriptApp::AttrAt(p.X, p.Y);
    }
    static char Char(const TView* v, int x, int y) {
        TPoint p = At(v, x, y);
        return TScriptApp::CharAt(p.X, p.Y);
    }
    // The attribute a dialog palette entry gives.
    uint8_t DialogColor(int entry) const { return Dialog->MapColor(uint8_t(entry)); }

    void Click(const TView* v, int x, int y) {
        TPoint p = At(v, x, y);
        App.Click(p.X, p.Y);
    }

    TScriptApp App;
    TDialog* Dialog;
    std::vector<void*> CommandSenders;
};
