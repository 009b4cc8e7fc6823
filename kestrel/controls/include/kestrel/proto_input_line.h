// TProtoInputLine: the design-time form of an input line (object type 505).
// A real TInputLine, so in a trial it takes at most StringWidth characters.
// Its history ID decides whether it has a history button: the line creates,
// moves and removes its TProtoHistory (proto_history.h) itself in Add and
// Edit, writes it right after its own statements and hands out its copy.
// The history is attached to the line (attachment.h): either may be
// destroyed first, and the link clears the other's reference.
//
// Ownership: the line owns its text and Props; History is a peer in the same
// dialog, owned by that dialog, never by the line. Copies handed out belong
// to the caller.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "kestrel/peer_links.h"
#include "kestrel/prop_fields.h"
#include "kestrel/proto_kind.h"
#include "tv/input_line.h"

class TProtoHistory;
struct TPropDialogTable;
struct TPropField;

#pragma pack(push, 1)
// The property record, 91 bytes: the data record of "Add/Edit Inputline" and
// the bytes after the TInputLine part in design files.
struct TInputLineProps {
    TPropNumber StringWidth;       // 0: 1..255, the most characters
    TPropNumber FieldWidth;        // 4: 1..255, the width in columns
    TPropNumber HistoryId;         // 8: 0..65535; 0 means no history button
    TShortName FieldName;          // 12: the member of dataRec
    TShortName HelpContext;        // 37
    TPropNumber HelpContextValue;  // 62: 0..65535
    TShortName ClassName;          // 66: the class written after "new "
};
#pragma pack(pop)
static_assert(sizeof(TInputLineProps) == 91);

inline constexpr TDesignForm inputLineForm{};

class TProtoInputLine : public TProtoKind<TInputLine, TInputLineProps, inputLineForm>,
                        public TPeerLinked {
public:
    static constexpr uint16_t StreamType = 505;

    // Add: runs the property dialog and returns the new line inserted into
    // the dialog under design (with its history in front of it when the ID
    // is not 0), or nil when the user did not confirm.
    static TProtoInputLine* Init();
    // Load: the TInputLine part, the 91 bytes of Props, then History as a
    // peer reference; MaxLen becomes StringWidth. A record out of the
    // dialog's ranges is damage (stReadError).
    explicit TProtoInputLine(TStream& S);
    ~TProtoInputLine() override;
    // With MaxLen 255, as the text buffer's room, whatever StringWidth is.
    void Store(TStream& S) override;
    void StoreExtras(TStream& S) override;

    // "Add/Edit Inputline" as its table reads.
    static const TPropDialogTable& DialogTable();
    std::unique_ptr<TDialog> NewPropertyDialog() const override;
    // The fields of TInputLineProps by name, in record order.
    static std::span<const TPropField> PropFields();

    // MaxLen and Size.X from Props; the widths the next line proposes.
    void Apply() override;
    // The dialog on Props; if confirmed the text is emptied, the view and
    // the history follow Props (the history made, pushed right of the line
    // or removed), and the line is selected. Marks the design modified.
    void Edit() override;
    void WriteCode(TSourceFile& out) override;
    // A plain TInputLine; its history's copy comes through CopyAttached.
    std::unique_ptr<TView> MakeCopy() const override;
    // For the line itself, once until ResetCopied: a plain THistory over the
    // history's bounds linked to pair.Copy. Nil without a history.
    std::unique_ptr<TView> CopyAttached(const TCopyPair& pair) override;
    void ResetCopied() override;

    // History is this line's, links back to it and is there exactly when
    // HistoryId is not 0.
    bool PeersResolved() override;
    void DropPeerLinks() override;

    TProtoHistory* History = nullptr;
    bool CopyHandedOut = false;

protected:
    // The history has gone (deleted alone, or removed by Edit): the line has
    // none any more and its ID becomes 0.
    void AttachmentGone(const TView* gone) override;

private:
    explicit TProtoInputLine(const TRect& bounds);
    // Makes the history at origin with Props' ID and inserts it in front.
    void AttachHistory(TPoint origin);
    // Brings the history in line with HistoryId after an Edit; x is the
    // first column right of the line.
    void FollowHistoryId(int x);
};

constexpr uint16_t otProtoInputLine = TProtoInputLine::StreamType;
