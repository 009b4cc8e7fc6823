// TProtoListBox: the design-time form of a list box (object type 508), and
// TProtoScrollBar, the vertical scroll bar it may have (object type 509),
// which the list box creates, moves and removes itself. The list box shows
// random filler words (filler_words.h), never user data; they are not
// stored, and are drawn from a source seeded with the property record, so a
// loaded list box shows the words it had when it was saved.
//
// Ownership: the dialog under design owns both views. The list box owns its
// filler list and Props, and refers to its scroll bar (VScrollBar) without
// owning it; the scroll bar refers back (ListBox). The bar is attached to the
// box (attachment.h): whichever goes first, the link clears the other's
// reference. ScrollBarCopy is the
// plain scroll bar of the last resource copy: the list-box copy refers to
// it, and the caller that takes it with cmCopyAttached owns it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "kestrel/attached_kind.h"
#include "kestrel/peer_links.h"
#include "kestrel/prop_fields.h"
#include "kestrel/proto_kind.h"
#include "tv/list_box.h"
#include "tv/scroll_bar.h"

struct TPropDialogTable;
struct TPropField;
class TProtoScrollBar;

#pragma pack(push, 1)
// The property record, 93 bytes: the data record of "Add/Edit Listbox" and
// the bytes after the list box part (and its KeepScrollBarPlace byte) in
// design files.
struct TListBoxProps {
    TPropNumber Height;            // 0: 1..50
    TPropNumber Width;             // 4: 1..100
    TPropNumber Columns;           // 8: 1..10
    TCheckSet Scrollbar;           // 12: bit 0: a vertical scroll bar
    TShortName FieldName;          // 14
    TShortName HelpContext;        // 39
    TPropNumber HelpContextValue;  // 64: 0..65535
    TShortName ClassName;          // 68
};
#pragma pack(pop)
static_assert(sizeof(TListBoxProps) == 93);

class TProtoListBox : public TProtoKind<TListBox, TListBoxProps, TDesignForm{}>,
                      public TPeerLinked {
public:
    static constexpr uint16_t StreamType = 508;
    // The column at which a new list box ends at the latest.
    static constexpr int RightEdge = 77;

    // Add: runs the property dialog and returns the new list box inserted
    // into the dialog under design (in front of its new scroll bar, when it
    // has one), or nil when the user did not confirm.
    static TProtoListBox* Init();
    // Load: the list box part (whose stored list must be the null object),
    // KeepScrollBarPlace, the 93 bytes of Props; then the record's filler
    // words, with the stored focused and top items where they fit them. A
    // view stored narrower or shorter than its record takes the record's
    // size; PeersResolved then checks that it had been cut to the dialog.
    explicit TProtoListBox(TStream& S);
    // Releases the filler words; the scroll bar stays and forgets it.
    ~TProtoListBox() override;

    // "Add/Edit Listbox" as its table reads.
    static const TPropDialogTable& DialogTable();
    std::unique_ptr<TDialog> NewPropertyDialog() const override;
    // The fields of TListBoxProps by name, in record order.
    static std::span<const TPropField> PropFields();

    // The designer's messages; otherwise redraws the whole box when the
    // focused item changed since the last full redraw.
    void HandleEvent(TEvent& event) override;
    // The list box part with the list written as the null object.
    void Store(TStream& S) override;
    void StoreBeforeProps(TStream& S) override;

    // Add's apply: sizes and columns, the right-edge rule, the scroll bar
    // when asked for (inserted into the dialog under design), filler words.
    void Apply() override;
    // Edit: sizes and columns without the right-edge rule; the scroll bar
    // removed, created or moved beside the box (unless KeepScrollBarPlace);
    // new filler words. The design is marked modified either way.
    void Edit() override;
    // The scroll bar's block first when there is one, then the list box's.
    void WriteCode(TSourceFile& out) override;
    // A plain TListBox (no list) tied to a new plain scroll bar when this
    // box has one (ScrollBarCopy).
    std::unique_ptr<TView> MakeCopy() const override;
    // ScrollBarCopy, once after each ResetCopied, to the pair that copied
    // this box.
    std::unique_ptr<TView> CopyAttached(const TCopyPair& pair) override;
    void ResetCopied() override;
    // Sound: a view stored at its record's size, or cut to the dialog's
    // size where the record is larger (what a click on such a box made
    // before controls kept their size); no horizontal bar; the vertical one
    // a designer's scroll bar linked back here, present exactly when the
    // Scrollbar option is ticked.
    // The bar then takes the range of the filler words and keeps its
    // stored steps.
    bool PeersResolved() override;
    void DropPeerLinks() override {
        VScrollBar = nullptr;
        HScrollBar = nullptr;
    }

    // VScrollBar as the designer's scroll bar, or nil.
    TProtoScrollBar* ScrollBar() const;

    // Focused at the last full redraw.
    int16_t DrawnFocused = 0;
    // The scroll-bar copy was handed out since the last cmResetCopied.
    bool CopyHandedOut = false;
    // Stored; when non-zero, Edit does not move an existing scroll bar. Only
    // a design file sets it.
    uint8_t KeepScrollBarPlace = 0;
    // The plain scroll bar of the last copy until CopyAttached hands it out,
    // or nil. MakeCopy is const for the shared form and still keeps the copy
    // it made.
    mutable std::unique_ptr<TScrollBar> ScrollBarCopy;

protected:
    // The scroll bar has gone (deleted alone, or removed by Edit): the box
    // has none any more and the option is unticked.
    void AttachmentGone(const TView* gone) override;

private:
    TProtoListBox();
    // A new scroll bar one column right of the box, as tall as the box,
    // linked both ways and inserted into the dialog under design (the
    // selection stays as it was).
    void CreateScrollBar();
    // Removes and destroys the scroll bar.
    void DestroyScrollBar();
    void NewFillerList();
    // Whether Props holds what the dialog can give.
    bool PropsSound() const;
    // Whether the view read was its record's size or cut to the dialog's
    // (see PeersResolved); true when nothing was cut.
    bool CutToTheDialog() const;
    // The size the view was stored with when it was below its record's,
    // until PeersResolved has judged it.
    std::optional<TPoint> CutSize;
};

// Passive (not selectable during a trial) and attached (its list box writes
// and copies it); stored with the designer's masks.
inline constexpr TDesignForm scrollBarForm{.Passive = true, .Attached = true};

class TProtoScrollBar : public TAttachedKind<TScrollBar, scrollBarForm> {
public:
    static constexpr uint16_t StreamType = 509;

    // The bar on bounds: selectable alone, no grow mode, broadcasts on.
    explicit TProtoScrollBar(const TRect& bounds);
    // Load: the scroll bar part, then ListBox as a peer reference.
    explicit TProtoScrollBar(TStream& S);

    // Entries 4, 5, 5 of the dialog's palette; 4, 5, 8 while selected.
    TPalette GetPalette() const override;
    // Selecting and deselecting redraw at once.
    void SetState(uint16_t aState, bool enable) override;

    // Sound: a list box of the same dialog whose scroll bar this is; the bar
    // is then attached to it.
    bool PeersResolved() override;
    void StoreExtras(TStream& S) override;

    // The list box it belongs to; nil once that is destroyed.
    TProtoListBox* ListBox = nullptr;

protected:
    void ControlGone() override { ListBox = nullptr; }
};

constexpr uint16_t otProtoListBox = TProtoListBox::StreamType;
constexpr uint16_t otProtoScrollBar = TProtoScrollBar::StreamType;
