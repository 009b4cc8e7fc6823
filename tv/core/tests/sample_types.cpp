/*
 * Implements the stream constructors and Store methods of the sample classes, plus their
 * registration. A constructor must read its fields in the order and widths that Store writes them,
 * since the stream holds no field names. Groups open a load or store scope around their children
 * so that references among them can be stored as positions.
 */
#include "sample_types.h"

#include "tv/stream_rec.h"
#include "tv/view_refs.h"

TSample::TSample(TStream& s) {
    A = s.ReadInteger();
    B = s.ReadLongInt();
    Name = s.ReadStr();
}

void TSample::Store(TStream& s) {
    s.WriteInteger(A);
    s.WriteLongInt(B);
    s.WriteStr(Name);
}

TNode::TNode(TStream& s) {
    Id = s.ReadByte();
    s.GetPeerRef(Peer);
}

void TNode::Store(TStream& s) {
    s.WriteByte(Id);
    s.PutPeerRef(Peer);
}

TGroupNode::TGroupNode(TStream& s) : TNode(s) {
    TLoadGroupScope scope(s);
    uint16_t count = s.ReadWord();
    // A stored child takes at least 2 bytes, its type word, so an impossible count is rejected
    // before the loop. The group then stays empty with no current child.
    if (!s.CheckCount(count, 2, TLoadGroupScope::MaxSubViews)) {
        return;
    }
    for (uint16_t i = 0; i < count; ++i) {
        TObject* child = s.Get();
        if (child == nullptr) {
            break;
        }
        Children.push_back(child);
        scope.Add(child);
    }
    Current = scope.At(s.ReadSubViewPosition(scope.Added()));
    scope.Finish();
}

TGroupNode::~TGroupNode() {
    for (TObject* child : Children) {
        delete child;
    }
}

// Positions count from 1, so 0 can stand for nil or a non-child.
uint16_t TGroupNode::PositionOf(const TObject* child) const {
    for (size_t i = 0; i < Children.size(); ++i) {
        if (Children[i] == child) {
            return uint16_t(i + 1);
        }
    }
    return 0;
}

void TGroupNode::Store(TStream& s) {
    TNode::Store(s);
    TStoreGroupScope scope(s, [this](const TObject* v) { return PositionOf(v); });
    s.WriteWord(uint16_t(Children.size()));
    for (TObject* child : Children) {
        s.Put(child);
    }
    s.WriteSubViewPosition(PositionOf(Current));
}

void RegisterSampleTypes() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    RegisterObjects();
    RegisterType(MakeStreamRec<TSample>(otSample));
    RegisterType(MakeStreamRec<TNode>(otNode));
    RegisterType(MakeStreamRec<TGroupNode>(otGroupNode));
}
