/*
 * Turns references between the views of a group into positions and back. A store scope asks a
 * callback for positions; a load scope collects views through Add and holds references to views
 * not yet added until Finish. Open scopes sit in their stream, innermost last, where its peer
 * calls find them.
 */
#include "tv/view_refs.h"

#include <algorithm>
#include <utility>

TStoreGroupScope::TStoreGroupScope(TStream& s, TPositionOf aPositionOf)
    : stream(s), positionOf(std::move(aPositionOf)) {
    stream.storeScopes.push_back(this);
}

TStoreGroupScope::~TStoreGroupScope() {
    auto& scopes = stream.storeScopes;
    // Removes this scope wherever it stands, not just the last one.
    scopes.erase(std::remove(scopes.begin(), scopes.end(), this), scopes.end());
}

uint16_t TStoreGroupScope::PositionOf(const TObject* view) const {
    return view == nullptr || !positionOf ? 0 : positionOf(view);
}

TLoadGroupScope::TLoadGroupScope(TStream& s) : stream(s), errorsAtOpen(s.errorEvents) {
    stream.loadScopes.push_back(this);
}

TLoadGroupScope::~TLoadGroupScope() {
    Finish();
}

void TLoadGroupScope::Add(TObject* view) {
    if (finished) {
        return;
    }
    if (int(views.size()) >= MaxSubViews) {
        stream.Error(stReadError, int(views.size()));
        return;
    }
    // A null view takes a position too, but a reference to it is an error.
    views.push_back(view);
}

TObject* TLoadGroupScope::At(uint16_t position) const {
    if (position == 0 || position > views.size()) {
        return nullptr;
    }
    return views[position - 1u];
}

void TLoadGroupScope::Resolve(uint16_t position, std::function<bool(TObject*)> assign) {
    // Position must be at least 1; ReadPeerRef filters out 0.
    if (position <= views.size()) {
        TObject* view = views[position - 1u];
        if (view == nullptr || !assign(view)) {
            stream.Error(stReadError, position);
        }
        return;
    }
    pending.push_back({position, std::move(assign)});
}

void TLoadGroupScope::Finish() {
    if (finished) {
        return;
    }
    // Set first, so the destructor does nothing after an explicit Finish.
    finished = true;
    auto& scopes = stream.loadScopes;
    scopes.erase(std::remove(scopes.begin(), scopes.end(), this), scopes.end());
    for (Pending& p : pending) {
        // An error since the scope opened, even one since cleared by Reset, drops the remaining
        // references.
        if (stream.Status != stOk || stream.errorEvents != errorsAtOpen) {
            break;
        }
        TObject* view = At(p.position);
        if (view == nullptr || !p.assign(view)) {
            stream.Error(stReadError, p.position);
        }
    }
    pending.clear();
}
