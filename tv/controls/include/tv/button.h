// TButton: a push button that sends its command when pressed.
//
// Colours (the button's palette, mapped onto the dialog palette):
//   1 normal text         -> dialog 10      5 normal shortcut   -> dialog 14
//   2 default text        -> dialog 11      6 default shortcut  -> dialog 14
//   3 selected text       -> dialog 12      7 selected shortcut -> dialog 14
//   4 disabled text       -> dialog 13      8 shadow            -> dialog 15
// Text and shortcut pairs are (1,5) normal, (2,6) while it is the default
// button of an active dialog, (3,7) while it is the selected view of an active
// dialog, (4,4) while disabled.
//
// Look: the last row and the last column are the shadow, drawn as half and full
// blocks in the shadow colour; the first column is blank in the shadow colour.
// While pressed (mouse held inside) the body moves one column right and the
// shadow goes, so the button looks pushed in. The title is centred on the
// middle row (row Size.Y / 2 - 1), or starts at the second body column with
// bfLeftJust.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tv/view.h"

// TButton::Flags.
constexpr uint8_t bfNormal = 0x00, bfDefault = 0x01, bfLeftJust = 0x02, bfBroadcast = 0x04,
                  bfGrabFocus = 0x08;

class TButton : public TView {
public:
    // The title may hold one "~x~" shortcut; an empty title means none.
    // A button whose command is disabled starts disabled.
    TButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags);
    // Load: the view fields, Title, Command, Flags, AmDefault.
    explicit TButton(TStream& S);
    void Store(TStream& S) override;

    void Draw() override;
    // Draws the button pushed in (down) or raised; used by Draw.
    virtual void DrawState(bool down);
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;
    // A non-default button that gains the focus takes the default role from
    // the dialog's default button (cmGrabDefault) and gives it back when it
    // loses the focus (cmReleaseDefault).
    void MakeDefault(bool enable);
    // Broadcasts cmRecordHistory to the owner, then sends Command: as a
    // broadcast to the owner with bfBroadcast, otherwise as a command event
    // put into the queue. InfoPtr is this button in both cases.
    virtual void Press();

    std::string Title;  // empty: no title
    uint16_t Command;
    uint8_t Flags;
    bool AmDefault;

private:
    bool drawnDown = false;
    // The steps of HandleEvent.
    TRect ClickRect() const;
    void TrackPress(TEvent& event);
    void HandleBroadcast(TEvent& event);
};
