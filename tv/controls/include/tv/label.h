// TLabel: a one-line text that focuses another view, its link.
//
// Colours (palette entries -> dialog palette):
//   1 normal text   -> 7 (label normal)     3 normal shortcut -> 9
//   2 lit text      -> 8 (label selected)   4 lit shortcut    -> 9
// The text starts at the second column; the first is left blank.
//
// A mouse press on the label, Alt+its shortcut letter, or the plain letter in
// the owner's post-process phase focuses the link when the link is
// selectable. The label is lit (Light) while its link has the focus, following
// the cmReceivedFocus and cmReleasedFocus broadcasts.
//
// The link must stay alive while the label refers to it; whoever destroys the
// link first destroys its labels or sets their Link to nil.
#pragma once

#include "tv/static_text.h"

class TLabel : public TStaticText {
public:
    TLabel(const TRect& bounds, std::string_view text, TView* link);
    // Load: TStaticText's fields, then Link as a peer reference. Light is not
    // stored and starts off.
    explicit TLabel(TStream& S);
    void Store(TStream& S) override;

    void Draw() override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;

    TView* Link = nullptr;
    bool Light = false;

private:
    void FocusLink(TEvent& event);
};
