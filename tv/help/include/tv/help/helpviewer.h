// THelpViewer: shows one topic of a help file wrapped to the view's width,
// scrolls it, and moves between and follows its cross references.
//
// Keys: arrows, PgUp, PgDn, Home, End, Ctrl-PgUp and Ctrl-PgDn scroll; Tab and
// Shift-Tab select the next and previous cross reference (round the topic);
// Enter follows the selected one; Alt-F1 goes back to the topic shown before
// (the viewer keeps the topics seen since it was made, the last MaxHistory of
// them, each with its scroll position and selection). A press on a cross
// reference selects it, a double click follows it. The mouse wheel scrolls
// as the vertical bar's arrows do. The scroll bars (either may be nil) show
// and set the scroll position.
//
// Colours (palette entries, mapped through the help window's palette):
//   1 = text, 2 = cross reference, 3 = selected cross reference.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "tv/help/helpfile.h"
#include "tv/help/helptopic.h"
#include "tv/view.h"

class TScrollBar;

class THelpViewer : public TView {
public:
    // The file is not owned; it must outlive the viewer.
    THelpViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                THelpFile* aHelpFile, uint16_t context);
    ~THelpViewer() override;

    THelpFile* HFile;
    std::unique_ptr<THelpTopic> Topic;
    // The selected cross reference, 1-based; 0 when the topic has none.
    int Selected = 0;
    // The first column and line shown, and the topic's extent.
    TPoint Delta{};
    TPoint Limit{};
    TScrollBar* HScrollBar;
    TScrollBar* VScrollBar;

    void ChangeBounds(const TRect& bounds) override;
    void Draw() override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;

    // Shows the topic of a context (the "no help" topic when the file lacks it)
    // from its start, with its first cross reference selected. The topic shown
    // until then goes into the history.
    void SwitchToTopic(uint16_t context);
    // Shows the last topic of the history again as it was left; false (and
    // nothing changes) when the history is empty.
    bool GoBack();

    static constexpr std::size_t MaxHistory = 100;
    // The context of the topic shown.
    uint16_t Context = 0;
    // Scrolls so that column x, line y is the top-left cell shown, within the
    // topic's extent.
    void ScrollTo(int x, int y);

private:
    struct TSeenTopic {
        uint16_t Context;
        TPoint Delta;
        int Selected;
    };
    std::vector<TSeenTopic> History;

    void ShowTopic(uint16_t context);
    void UpdateLimit();
    void MakeSelectVisible();
    void SelectCrossRef(int index);
    // The 1-based cross reference at a cell of the view, or 0.
    int CrossRefAt(TPoint local) const;
    bool HandleKey(uint16_t keyCode);
    void SyncScrollBars();
};
