// THistory: the small arrow view beside an input line (its Link) that opens
// the history list of HistoryId.
//
// A press on the arrow, or Down in the focused link, records the link's text
// and opens a THistoryWindow under the link; Enter or a double click there
// puts the chosen entry into the link, cut to the link's MaxLen, and selects
// it. The link's text is also recorded when the link loses the focus
// (cmReleasedFocus, which includes its dialog closing, by OK or otherwise)
// and on the cmRecordHistory broadcast, which a button sends when pressed.
//
// Colours (palette entries; in a dialog the dialog's history colours):
//   THistory: 1 = arrow (dialog 22), 2 = sides (dialog 23).
//   THistoryWindow, mapped into the dialog it opens in: 1, 2 = frame (19),
//     3 = frame icons (21), 4 = scroll bar page (24), 5 = scroll bar
//     controls (25), 6 = viewer normal (19), 7 = viewer selected (20).
//   THistoryViewer, mapped through the window: 1, 2 = normal (window 6),
//     3 = focused (window 7), 4 = selected (window 6), 5 = divider (6).
#pragma once

#include <cstdint>
#include <string>

#include "tv/list_viewer.h"
#include "tv/window.h"

class TInputLine;
class TStream;

class THistoryViewer : public TListViewer {
public:
    THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                   uint16_t aHistoryId);

    uint16_t HistoryId;

    TPalette GetPalette() const override;
    std::string GetText(int item, int maxLen) override;
    // Enter or a double click ends the modal window with cmOK, Esc or
    // cmCancel with cmCancel.
    void HandleEvent(TEvent& event) override;
    // The length of the longest entry.
    int HistoryWidth() const;
};

class THistoryWindow : public TWindow {
public:
    THistoryWindow(const TRect& bounds, uint16_t historyId);

    THistoryViewer* Viewer = nullptr;

    TPalette GetPalette() const override;
    // The focused entry, at most 255 characters ("" when the list is empty).
    virtual std::string GetSelection();
};

class THistory : public TView {
public:
    THistory(const TRect& bounds, TInputLine* aLink, uint16_t aHistoryId);

    TInputLine* Link = nullptr;
    uint16_t HistoryId = 0;

    void Draw() override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    // The window the arrow opens over bounds (in the owner's coordinates).
    virtual THistoryWindow* InitHistoryWindow(const TRect& bounds);
    virtual void RecordHistory(const std::string& s);

    // Stream form: the view fields, Link as a peer reference, HistoryId
    // (16-bit).
    explicit THistory(TStream& s);
    void Store(TStream& s) override;

private:
    void OpenList();
};
