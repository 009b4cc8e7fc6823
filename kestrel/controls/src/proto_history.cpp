/*
 * Keeps a history icon in the designer tied to its input line: the constructor attaches it at
 * once, while a loaded one is attached by PeersResolved after its link is checked.
 */
#include "kestrel/proto_history.h"

#include "kestrel/proto_input_line.h"

TProtoHistory::TProtoHistory(const TRect& bounds, TProtoInputLine* link, uint16_t historyId)
    : TAttachedKind(bounds, link, historyId) {
    GrowMode = 0;
    AttachTo(link);
}

TProtoHistory::TProtoHistory(TStream& S) : TAttachedKind(S) {}

TProtoInputLine* TProtoHistory::Line() const {
    return dynamic_cast<TProtoInputLine*>(Link);
}

TPalette TProtoHistory::GetPalette() const {
    static const char normal[] = {22, 23};
    static const char selected[] = {20, 23};
    return GetState(sfSelected) ? TPalette(selected, 2) : TPalette(normal, 2);
}

void TProtoHistory::SetState(uint16_t aState, bool enable) {
    THistory::SetState(aState, enable);
    // The palette depends on sfSelected, so a change of selection needs a redraw.
    if (aState & sfSelected)
        DrawView();
}

bool TProtoHistory::PeersResolved() {
    TProtoInputLine* line = Line();
    // The link must hold both ways and within one owner; otherwise nothing is attached and the
    // caller gets false.
    if (line == nullptr || line->History != this || line->Owner != Owner)
        return false;
    AttachTo(line);
    return true;
}
