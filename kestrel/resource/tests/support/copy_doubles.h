// Stand-ins that answer the writer's copy broadcasts as the control kinds
// do, for the tests of the copy protocol itself: a control that copies itself
// as a plain button, and an attached view (as a label is) that hands out one
// plain TLabel linked to the copy of its control after each cmResetCopied.
#pragma once

#include <string>

#include "kestrel/commands.h"
#include "kestrel/design_control.h"
#include "test_controls.h"
#include "tv/button.h"
#include "tv/label.h"

class TCopyingControl : public TTestControl {
public:
    TCopyingControl(const TRect& bounds, char look) : TTestControl(bounds, look) {}
    void HandleEvent(TEvent& event) override {
        TTestControl::HandleEvent(event);
        if (event.What == evBroadcast && event.Command == cmMakeCopy && event.InfoPtr == this) {
            ClearEvent(event);
            event.InfoPtr = new TButton(GetBounds(), std::string(1, Look), cmOK, bfNormal);
        }
    }
};

class TCopyingLabel : public TTestAttached {
public:
    TCopyingLabel(const TRect& bounds, char look, TView* link)
        : TTestAttached(bounds, look, link) {}
    void HandleEvent(TEvent& event) override {
        TTestAttached::HandleEvent(event);
        if (event.What != evBroadcast)
            return;
        if (event.Command == cmResetCopied)
            CopyHandedOut = false;
        auto* pair = static_cast<TCopyPair*>(event.InfoPtr);
        if (event.Command == cmCopyAttached && !CopyHandedOut && pair->Copied == AttachedTo()) {
            ClearEvent(event);
            event.InfoPtr = new TLabel(GetBounds(), std::string(1, Look), pair->Copy);
            CopyHandedOut = true;
        }
    }
    bool CopyHandedOut = false;
};

// A faulty view that answers every cmCopyAttached with a new copy.
class TAlwaysCopying : public TTestControl {
public:
    using TTestControl::TTestControl;
    void HandleEvent(TEvent& event) override {
        TTestControl::HandleEvent(event);
        if (event.What == evBroadcast && event.Command == cmCopyAttached) {
            ClearEvent(event);
            event.InfoPtr = new TLabel(GetBounds(), "again", nullptr);
        }
    }
};

// A faulty control that answers cmMakeCopy with itself instead of a copy.
class TSelfAnswering : public TTestControl {
public:
    using TTestControl::TTestControl;
    void HandleEvent(TEvent& event) override {
        TTestControl::HandleEvent(event);
        if (event.What == evBroadcast && event.Command == cmMakeCopy && event.InfoPtr == this)
            ClearEvent(event);
    }
};
