// A dialog on a scripted application for the tests of the list views: events
// are scripted, pumped through the application, and the screen is read back.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "script_app.h"
#include "tv/dialog.h"
#include "tv/history_list.h"

class ListFixture : public ::testing::Test {
protected:
    ListFixture() {
        ClearHistory();
        dialog = new TDialog(TRect(0, 0, 60, 20), "Test");
        app.DeskTop->Insert(dialog);
    }
    ~ListFixture() override { ClearHistory(); }

    // Delivers every scripted event (and what views put back) to the
    // application, as its event loop would.
    void Pump() {
        app.DeliverScript();
        app.Redraw();
    }
    void Key(uint16_t key, uint8_t shift = 0) {
        app.Key(key, shift);
        Pump();
    }
    void Type(const std::string& text) {
        for (char c : text) app.Key(uint16_t(uint8_t(c)));
        Pump();
    }
    // Screen position of a cell of a view.
    static TPoint At(const TView* v, int x, int y) {
        return v->MakeGlobal({int16_t(x), int16_t(y)});
    }
    static std::string Cells(const TView* v, int y, int x = 0, int count = -1) {
        TPoint p = At(v, x, y);
        return TScriptApp::Row(p.Y, p.X, count < 0 ? v->Size.X - x : count);
    }
    static uint8_t AttrOf(const TView* v, int x, int y) {
        TPoint p = At(v, x, y);
        return TScriptApp::AttrAt(p.X, p.Y);
    }
    // The attribute a dialog palette entry stands for.
    uint8_t DialogColor(int entry) const { return dialog->MapColor(uint8_t(entry)); }

    TScriptApp app;
    TDialog* dialog = nullptr;
};
