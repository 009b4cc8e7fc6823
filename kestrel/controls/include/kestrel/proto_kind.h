// TProtoKind: the shared form of a design-time control class with a property
// dialog. A kind derives from TProtoKind<its framework base, its property
// record, its form> and then holds only its particulars: the record's
// defaults and Apply, its property dialog (a TPropDialogTable), its code, its
// copy and any stream extras. Beside what TDesignKind gives every kind
// (design_kind.h), the form gives it:
//   - the stream form: the base's part, then the bytes of Props, then the
//     kind's extras. A kind that stores bytes of its own between the base's
//     part and Props (the list box's KeepScrollBarPlace) writes them in
//     StoreBeforeProps and loads with the TReadPropsLater constructor: it
//     reads them, then calls ReadProps;
//   - Edit and RunDialog around RunPropertyDialog; Add is AddControl.
// The attached kinds without a record or a dialog (history, scroll bar) derive
// from TAttachedKind (attached_kind.h) instead.
// The object owns Props; the dialog under design owns the object.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "kestrel/design_kind.h"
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
class TProtoKind : public TDesignKind<Base, TPropertyControl, form> {
    using Kind = TDesignKind<Base, TPropertyControl, form>;

public:
    using Props_t = PropsRecord;

    // Add: the framework part from the base's own constructor arguments.
    template <class... Args>
    requires(!(sizeof...(Args) == 1 && (std::is_base_of_v<TStream, std::remove_cvref_t<Args>> &&
                                        ...))) explicit TProtoKind(Args&&... args)
        : Kind(std::forward<Args>(args)...) {}
    // Load: the base's part, then the bytes of Props.
    explicit TProtoKind(TStream& S) : Kind(S) { ReadProps(S); }
    // Load: the base's part only (see TReadPropsLater).
    TProtoKind(TStream& S, TReadPropsLater) : Kind(S) {}

    bool RunDialog() override { return RunPropertyDialog(NewPropertyDialog(), &Props); }

    // The kind's property dialog, built but not run.
    virtual std::unique_ptr<TDialog> NewPropertyDialog() const = 0;
    // What the kind writes between the base's part and Props; none by default.
    virtual void StoreBeforeProps(TStream&) {}

protected:
    // The bytes of Props from S.
    void ReadProps(TStream& S) {
        if constexpr (!std::is_empty_v<PropsRecord>)
            S.Read(&Props, sizeof Props);
    }
    void StoreRecord(TStream& S) override {
        StoreBeforeProps(S);
        if constexpr (!std::is_empty_v<PropsRecord>)
            S.Write(&Props, sizeof Props);
    }

public:
    // Aligned, so that the record's numbers at offsets that are multiples of
    // four can be read in place. The records are packed: a number at another
    // offset (the clusters' Columns and Width) is read by value, never bound
    // to a reference.
    alignas(8) PropsRecord Props{};
};
