// TDesignKind: what every design-time control class shares, over its
// framework base and its side of the designer (Control: TDesignControl, or
// TPropertyControl for a kind with a property dialog):
//   - the masks kept across Store and the designer's bits after construction
//     and Load (TDesignControl);
//   - the answers to the designer's broadcasts (TDesignControl::DesignMessage);
//   - the stream form: the base's part, then the kind's record (StoreRecord,
//     none here), then its extras (StoreExtras: peer references; a kind reads
//     them in the body of its stream constructor);
//   - a size that only the kind sets: no move and no change of the dialog
//     under design limits it to the dialog's size.
// The dialog under design owns the object.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "kestrel/design_control.h"
#include "tv/event.h"
#include "tv/stream.h"

template <class Base, class Control, TDesignForm form>
class TDesignKind : public Base, public Control {
public:
    // Add: the framework part from the base's own constructor arguments.
    template <class... Args>
    requires(!(sizeof...(Args) == 1 && (std::is_base_of_v<TStream, std::remove_cvref_t<Args>> &&
                                        ...))) explicit TDesignKind(Args&&... args)
        : Base(std::forward<Args>(args)...), Control(*this, form) {
        this->TakeDesignMasks();
    }
    // Load: the base's part.
    explicit TDesignKind(TStream& S) : Base(S), Control(*this, form) { this->TakeDesignMasks(); }

    void Store(TStream& S) override {
        this->BeginStore();
        Base::Store(S);
        StoreRecord(S);
        StoreExtras(S);
        this->EndStore();
    }

    // The base's handling first, then the designer's commands and broadcasts.
    void HandleEvent(TEvent& event) override {
        Base::HandleEvent(event);
        if ((event.What & evMessage) != 0)
            this->DesignMessage(event);
    }

    // The size comes from the kind's record (a list box may be wider than
    // the dialog): moving the control or resizing, zooming or trying the
    // dialog under design keeps it, so the view and its record agree.
    void SizeLimits(TPoint& min, TPoint& max) override {
        Base::SizeLimits(min, max);
        max = {INT16_MAX, INT16_MAX};
    }

    // What the kind writes after its record (peer-view references); none by
    // default.
    virtual void StoreExtras(TStream&) {}

protected:
    // The kind's record, between the base's part and the extras; none here.
    virtual void StoreRecord(TStream&) {}
};
