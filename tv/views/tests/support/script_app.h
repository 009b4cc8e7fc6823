// A real application whose input is a script of events, for headless tests
// that assert on the screen buffer.
#pragma once

#include <deque>
#include <string>

#include "tv/program.h"

class TScriptApp : public TApplication {
public:
    TScriptApp();
    ~TScriptApp() override;

    void Key(uint16_t keyCode, uint8_t shift = 0);
    void Command(uint16_t command, void* info = nullptr);
    void MouseDown(int x, int y, bool isDouble = false);
    void MouseMove(int x, int y);
    void MouseAuto(int x, int y);
    void MouseUp(int x, int y);
    // Press, release at the same place.
    void Click(int x, int y);
    // Press at from, moves cell by cell to to, release there.
    void Drag(TPoint from, TPoint to);
    // Notches of the mouse wheel at a cell (negative: up), one event each.
    void Wheel(int x, int y, int notches);
    // Pasted text (code page 437), one evPaste a character; '\n' is a line
    // break (kbEnter), '\t' a tab.
    void Paste(const std::string& text);
    bool ScriptDone() const { return Script.empty(); }
    // Hands every scripted event, and every event the views put back, to the
    // application as its event loop would. A bound on the rounds ends views
    // that keep putting events back.
    void DeliverScript();
    // Set when a loop asked for more events than the script held.
    bool RanDry = false;

    // Screen contents: characters of a row, one cell's character/attribute.
    static std::string Row(int y, int x = 0, int count = -1);
    static char CharAt(int x, int y);
    static uint8_t AttrAt(int x, int y);

protected:
    void ReadInput(TEvent& event) override;
    void WaitForInput() override {}

private:
    std::deque<TEvent> Script;
    int DryReads = 0;
};
