// TProtoLabel: the design-time form of a label (object type 504), attached
// for good to the control that was selected when it was added (its Link).
// It has no code block of its own: it writes its statement right after its
// link's block (WritesAfter), is copied right after its link
// (cmCopyAttached) and is deleted with its link (cmFindAttached). While
// designing it is lit exactly while it is selected; in a trial it is lit
// while its link has the focus, as a plain label.
//
// Ownership: the label owns its text and Props; Link is a peer in the same
// dialog. Copies handed out belong to the caller.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "kestrel/attachment.h"
#include "kestrel/peer_links.h"
#include "kestrel/prop_fields.h"
#include "kestrel/proto_kind.h"
#include "tv/label.h"

struct TPropDialogTable;
struct TPropField;

#pragma pack(push, 1)
// The property record, 50 bytes: the data record of "Add/Edit Label" and the
// bytes after the TLabel part in design files.
struct TLabelProps {
    TShortName Text;       // 0: the text as typed, with its "~" marks
    TShortName ClassName;  // 25: the class written after "new "
};
#pragma pack(pop)
static_assert(sizeof(TLabelProps) == 50);

inline constexpr TDesignForm labelForm{.Passive = true, .Attached = true};

class TProtoLabel : public TProtoKind<TLabel, TLabelProps, labelForm>,
                    public TAttachment,
                    public TPeerLinked {
public:
    static constexpr uint16_t StreamType = 504;

    // Add, for the selected control of the dialog under design: refuses
    // (with its message) when there is none or it is a passive kind, asks
    // for confirmation, runs the property dialog and returns the new label,
    // inserted and selected, or nil. A selected label stands for its link.
    static TProtoLabel* Init();
    // Load: the TLabel part (Link as a peer reference), then the 50 bytes.
    explicit TProtoLabel(TStream& S);

    // "Add/Edit Label" as its table reads.
    static const TPropDialogTable& DialogTable();
    std::unique_ptr<TDialog> NewPropertyDialog() const override;
    // The fields of TLabelProps by name, in record order.
    static std::span<const TPropField> PropFields();

    // Lit while selected, unless a trial runs.
    void Draw() override;
    // Selecting and deselecting redraw at once.
    void SetState(uint16_t aState, bool enable) override;

    // Text and Size.X from Props.
    void Apply() override;
    // The statement inserting this label linked to control, written right
    // after its link's block.
    void WriteCode(TSourceFile& out) override;
    std::unique_ptr<TView> MakeCopy() const override { return nullptr; }
    const TView* WritesAfter() const override;
    // Once until ResetCopied, for the copy of its link: a plain TLabel
    // linked to pair.Copy.
    std::unique_ptr<TView> CopyAttached(const TCopyPair& pair) override;
    void ResetCopied() override;

    // Link is a control of the same dialog that may be labelled; the label
    // is then attached to it.
    bool PeersResolved() override;
    void DropPeerLinks() override;

    bool CopyHandedOut = false;

protected:
    // The link is being destroyed: the label has none any more.
    void ControlGone() override { Link = nullptr; }

private:
    // Attached to link.
    TProtoLabel(const TRect& bounds, TView* link);
};

constexpr uint16_t otProtoLabel = TProtoLabel::StreamType;

// Whether a label may be linked to v: a control of the design that is not of
// a passive kind (static text, history, scroll bar, label).
bool MayBeLabelled(const TView* v);
