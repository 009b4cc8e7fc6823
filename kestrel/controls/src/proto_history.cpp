/*
 * Keeps a history icon and its input line pointing at each other while a dialog is designed.
 * Either may die first: the destructor here calls HistoryGone on the line, and a dying line calls
 * LineGone, so neither is left with a dangling pointer.
 */
#include "kestrel/proto_history.h"

#include "kestrel/proto_input_line.h"

TProtoHistory::TProtoHistory(const TRect& bounds, TProtoInputLine* link, uint16_t historyId)
    : TProtoKind(bounds, link, historyId) {
    GrowMode = 0;
}

TProtoHistory::TProtoHistory(TStream& S) : TProtoKind(S) {}

TProtoHistory::~TProtoHistory() {
    if (TProtoInputLine* line = Line())
        line->HistoryGone(this);
    Link = nullptr;
}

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
    if (aState & sfSelected)
        DrawView();
}

bool TProtoHistory::IsAttachedTo(const TView* owner) const {
    return Link != nullptr && owner == Link;
}

TView* TProtoHistory::AttachedTo() const {
    return Link;
}

bool TProtoHistory::PeersResolved() {
    TProtoInputLine* line = Line();
    // Line() is null when Link has another type. A pair read from a stream counts only if both
    // pointers match and both views have the same owner.
    return line != nullptr && line->History == this && line->Owner == Owner;
}

void TProtoHistory::LineGone(const TProtoInputLine* line) {
    if (Link == line)
        Link = nullptr;
}
