// TProtoHistory: the design-time form of an input line's history button
// (object type 510). Only its input line makes it (TProtoInputLine's Add and
// Edit); it has no property dialog and no code or copy of its own, since its
// line writes and copies it. It is selectable, movable and deletable while
// designing, unselectable in a trial, and deleted with its line. Its stream
// form is THistory's.
//
// Ownership: the dialog under design owns it; Link is its input line, a peer.
#pragma once

#include <cstdint>
#include <memory>

#include "kestrel/attachment.h"
#include "kestrel/peer_links.h"
#include "kestrel/proto_kind.h"
#include "tv/history.h"

class TProtoInputLine;

inline constexpr TDesignForm historyForm{.Passive = true, .Attached = true};

class TProtoHistory : public TProtoKind<THistory, TNoProps, historyForm>,
                      public TAttachment,
                      public TPeerLinked {
public:
    static constexpr uint16_t StreamType = 510;

    // Selectable, GrowMode 0, evBroadcast.
    TProtoHistory(const TRect& bounds, TProtoInputLine* link, uint16_t historyId);
    explicit TProtoHistory(TStream& S);
    // Its line, if it still has one, loses its history and its ID.
    ~TProtoHistory() override;

    // Entries 22 and 23 of the dialog's palette; 20 and 23 while selected
    // (the arrow in the colour of a selected input line).
    TPalette GetPalette() const override;
    // Selecting and deselecting redraw at once.
    void SetState(uint16_t aState, bool enable) override;

    // No property dialog: cmEditSelected on a selected history does nothing.
    void Edit() override {}
    bool RunDialog() override { return false; }
    std::unique_ptr<TDialog> NewPropertyDialog() const override { return nullptr; }
    void Apply() override {}
    void WriteCode(TSourceFile&) override {}
    TView* MakeCopy() const override { return nullptr; }
    bool IsAttachedTo(const TView* owner) const override;

    TView* AttachedTo() const override;
    bool PeersResolved() override;
    void DropPeerLinks() override { Link = nullptr; }
    // The line is being destroyed: forget it when it is this history's.
    void LineGone(const TProtoInputLine* line);

    // Link as the design-time line it is, or nil.
    TProtoInputLine* Line() const;
};

constexpr uint16_t otProtoHistory = TProtoHistory::StreamType;
