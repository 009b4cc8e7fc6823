// TProtoHistory: the design-time form of an input line's history button
// (object type 510). Only its input line makes it (TProtoInputLine's Add and
// Edit); it has no property dialog and no code or copy of its own, since its
// line writes and copies it. It is selectable, movable and deletable while
// designing, unselectable in a trial, and deleted with its line. Its stream
// form is THistory's. It is attached to its line (attachment.h): Link and the
// line's History are cleared by the link, whichever goes first.
//
// Ownership: the dialog under design owns it; Link is its input line, a peer.
#pragma once

#include <cstdint>

#include "kestrel/attached_kind.h"
#include "tv/history.h"

class TProtoInputLine;

inline constexpr TDesignForm historyForm{.Passive = true, .Attached = true};

class TProtoHistory : public TAttachedKind<THistory, historyForm> {
public:
    static constexpr uint16_t StreamType = 510;

    // Selectable, GrowMode 0, evBroadcast; attached to link.
    TProtoHistory(const TRect& bounds, TProtoInputLine* link, uint16_t historyId);
    explicit TProtoHistory(TStream& S);

    // Entries 22 and 23 of the dialog's palette; 20 and 23 while selected
    // (the arrow in the colour of a selected input line).
    TPalette GetPalette() const override;
    // Selecting and deselecting redraw at once.
    void SetState(uint16_t aState, bool enable) override;

    // Sound: an input line of the same dialog whose history this is; the
    // history is then attached to it.
    bool PeersResolved() override;

    // Link as the design-time line it is, or nil.
    TProtoInputLine* Line() const;

protected:
    void ControlGone() override { Link = nullptr; }
};

constexpr uint16_t otProtoHistory = TProtoHistory::StreamType;
