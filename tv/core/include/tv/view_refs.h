// The owner-group context for peer-view references in object streams.
//
// A group stores its subviews front to back and reads them back in the same
// order; a subview that refers to a peer writes the peer's position in the
// group (1 = frontmost, 0 = nil). These scopes tell the stream which group is
// being written or read, so that TStream::PutPeerRef and TStream::GetPeerRef
// can translate between views and positions.
//
// Storing a group (TGroup::Store):
//
//     TStoreGroupScope scope(S, [this](const TObject* v) { return PositionOf(v); });
//     S.WriteWord(count);
//     for (each subview v, front to back) S.Put(v);   // a TLabel's Store calls
//                                                     // S.PutPeerRef(Link)
//     S.WriteSubViewPosition(PositionOf(Current));
//
// Loading a group (TGroup::Load):
//
//     TLoadGroupScope scope(S);
//     uint16_t count = S.ReadWord();
//     if (!S.CheckCount(count, 2, MaxSubViews)) return;
//     for (i < count) {
//         TView* v = S.GetAs<TView>();                 // a TLabel's Load calls
//         if (v == nullptr) break;                     // S.GetPeerRef(Link)
//         InsertAtBack(v);
//         scope.Add(v);
//     }
//     uint16_t current = S.ReadSubViewPosition(scope.Added());
//     scope.Finish();   // forward references are patched here
//
// Views are TObjects (TView derives from TObject publicly), so the stream can
// look up their registration for Put and check their class when a reference
// is resolved (GetPeerRef<TScrollBar> refuses a view that is not a scroll bar).
//
// The scope objects live on the caller's stack and must be destroyed in the
// reverse order of their creation (which C++ scoping gives). The stream
// holds only pointers to them.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tv/stream.h"

// While alive, PutPeerRef on the stream writes positions in this group.
class TStoreGroupScope {
public:
    // positionOf returns the 1-based position of a subview counted from the
    // front, or 0 when the view is not a subview of the group.
    using TPositionOf = std::function<uint16_t(const TObject*)>;

    TStoreGroupScope(TStream& s, TPositionOf positionOf);
    ~TStoreGroupScope();
    TStoreGroupScope(const TStoreGroupScope&) = delete;
    TStoreGroupScope& operator=(const TStoreGroupScope&) = delete;

    uint16_t PositionOf(const TObject* view) const;

private:
    TStream& stream;
    TPositionOf positionOf;
};

// While open, GetPeerRef on the stream resolves positions in this group.
class TLoadGroupScope {
public:
    // Most subviews one group may register; more is treated as damage.
    static constexpr int MaxSubViews = 16380;

    explicit TLoadGroupScope(TStream& s);
    // Finishes the scope if Finish was not called.
    ~TLoadGroupScope();
    TLoadGroupScope(const TLoadGroupScope&) = delete;
    TLoadGroupScope& operator=(const TLoadGroupScope&) = delete;

    // Registers the next subview read (position Added() + 1). Call it in the
    // order the subviews were read, front to back, and only with views that
    // stay alive until Finish. A nil view keeps its position free.
    void Add(TObject* view);
    uint16_t Added() const { return uint16_t(views.size()); }
    // The view registered at a 1-based position, or nil.
    TObject* At(uint16_t position) const;

    // Closes the scope. If the stream had no error since the scope opened,
    // every pending forward reference is patched; a reference past the last
    // registered subview (or to one of the wrong class) sets stReadError and
    // its slot stays nil. After an error (even one cleared by Reset), pending
    // references are dropped without touching their slots (their views may
    // be gone). Idempotent.
    void Finish();

private:
    friend class TStream;
    struct Pending {
        uint16_t position;
        std::function<bool(TObject*)> assign;
    };
    void Resolve(uint16_t position, std::function<bool(TObject*)> assign);

    TStream& stream;
    std::vector<TObject*> views;
    std::vector<Pending> pending;
    unsigned errorsAtOpen;
    bool finished = false;
};
