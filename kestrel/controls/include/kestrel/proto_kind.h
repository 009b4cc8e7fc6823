// TProtoKind: the shared form of a design-time control class. A kind derives
// from TProtoKind<its framework base, its property record, its form> and
// then holds only its particulars: the record's defaults and Apply, its
// property dialog (a TPropDialogTable), its code, its copy and any stream
// extras. The form gives it, the same for every kind:
//   - the masks kept across Store and the designer's bits after construction
//     and Load (TDesignControl);
//   - the answers to the designer's broadcasts (TDesignControl::DesignMessage);
//   - the stream form: the base's part, then the bytes of Props, then the
//     kind's extras (StoreExtras; a kind reads its extras in the body of its
//     stream constructor, after this one has read Props). A kind that stores
//     bytes of its own between the base's part and Props (the list box's
//     KeepScrollBarPlace) writes them in StoreBeforeProps and loads with the
//     TReadPropsLater constructor: it reads them, then calls ReadProps;
//   - Edit and RunDialog around RunPropertyDialog; Add is AddControl.
// The object owns Props; the dialog under design owns the object.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "kestrel/design_control.h"
#include "kestrel/property_dialog.h"
#include "tv/dialog.h"
#include "tv/event.h"
#include "tv/stream.h"

class TDialog;

// The record of a kind that has none (an attached view): nothing is stored.
struct TNoProps {};

// Load only the base's part; the kind reads what it stores before Props and
// then calls ReadProps.
struct TReadPropsLater {};

template <class Base, class PropsRecord, TDesignForm form>
class TProtoKind : public Base, public TDesignControl {
public:
    using Props_t = PropsRecord;

    // Add: the framework part from the base's own constructor arguments.
    template <class... Args>
    requires(!(sizeof...(Args) == 1 && (std::is_base_of_v<TStream, std::remove_cvref_t<Args>> &&
                                        ...))) explicit TProtoKind(Args&&... args)
        : Base(std::forward<Args>(args)...), TDesignControl(*this, form) {
        TakeDesignMasks();
    }
    // Load: the base's part, then the bytes of Props.
    explicit TProtoKind(TStream& S) : Base(S), TDesignControl(*this, form) {
        ReadProps(S);
        TakeDesignMasks();
    }
    // Load: the base's part only (see TReadPropsLater).
    TProtoKind(TStream& S, TReadPropsLater) : Base(S), TDesignControl(*this, form) {
        TakeDesignMasks();
    }

    void Store(TStream& S) override {
        BeginStore();
        Base::Store(S);
        StoreBeforeProps(S);
        if constexpr (!std::is_empty_v<PropsRecord>)
            S.Write(&Props, sizeof Props);
        StoreExtras(S);
        EndStore();
    }

    // The base's handling first, then the designer's commands and broadcasts.
    void HandleEvent(TEvent& event) override {
        Base::HandleEvent(event);
        if ((event.What & evMessage) != 0)
            DesignMessage(event);
    }

    bool RunDialog() override { return RunPropertyDialog(NewPropertyDialog(), &Props); }

    // The kind's property dialog, built but not run.
    virtual std::unique_ptr<TDialog> NewPropertyDialog() const = 0;
    // What the kind writes between the base's part and Props; none by default.
    virtual void StoreBeforeProps(TStream&) {}
    // What the kind writes after Props (peer-view references); none by default.
    virtual void StoreExtras(TStream&) {}

protected:
    // The bytes of Props from S.
    void ReadProps(TStream& S) {
        if constexpr (!std::is_empty_v<PropsRecord>)
            S.Read(&Props, sizeof Props);
    }

public:
    // Aligned, so that the record's numbers at offsets that are multiples of
    // four can be read in place. The records are packed: a number at another
    // offset (the clusters' Columns and Width) is read by value, never bound
    // to a reference.
    alignas(8) PropsRecord Props{};
};
