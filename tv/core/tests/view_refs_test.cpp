// Peer and subview references within an owner group, as views use them.
#include "tv/view_refs.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "sample_types.h"
#include "tv/file_streams.h"

namespace {

using Bytes = std::vector<uint8_t>;

class ViewRefs : public ::testing::Test {
protected:
    void SetUp() override { RegisterSampleTypes(); }

    // A group of nodes 1..n, front to back, with the given peers (0 = none,
    // else the 1-based position of the peer).
    static std::unique_ptr<TGroupNode> MakeGroup(const std::vector<int>& peers) {
        auto g = std::make_unique<TGroupNode>(100);
        for (size_t i = 0; i < peers.size(); ++i) {
            g->Children.push_back(new TNode(uint8_t(i + 1)));
        }
        for (size_t i = 0; i < peers.size(); ++i) {
            if (peers[i] != 0) {
                static_cast<TNode*>(g->Children[i])->Peer =
                    static_cast<TNode*>(g->Children[size_t(peers[i] - 1)]);
            }
        }
        return g;
    }

    static std::unique_ptr<TGroupNode> RoundTrip(TGroupNode& g, Bytes* bytes = nullptr) {
        TMemoryStream out;
        out.Put(&g);
        EXPECT_EQ(out.Status, stOk);
        if (bytes != nullptr) {
            *bytes = out.Data();
        }
        TMemoryStream in(out.Data().data(), out.Data().size());
        std::unique_ptr<TGroupNode> back(in.GetAs<TGroupNode>());
        EXPECT_EQ(in.Status, stOk);
        EXPECT_EQ(in.Remaining(), 0);
        return back;
    }

    static TNode* Child(TGroupNode& g, size_t i) { return static_cast<TNode*>(g.Children[i]); }
};

}  // namespace

TEST_F(ViewRefs, PositionsCountFromOneAtTheFront) {
    // Node 1 refers forward to node 3, node 3 back to node 1, node 2 to nothing.
    auto g = MakeGroup({3, 0, 1});
    g->Current = g->Children[1];
    Bytes bytes;
    auto back = RoundTrip(*g, &bytes);
    const Bytes expected = {
        0xEA, 0x03, 100, 0, 0,  // the group as a node: id, peer none
        3,    0,                // three children
        0xE9, 0x03, 1,   3, 0,  // node 1 -> position 3
        0xE9, 0x03, 2,   0, 0,  // node 2 -> nil
        0xE9, 0x03, 3,   1, 0,  // node 3 -> position 1
        2,    0,                // current: position 2
    };
    EXPECT_EQ(bytes, expected);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->Children.size(), 3u);
    EXPECT_EQ(Child(*back, 0)->Peer, Child(*back, 2));  // forward, patched at the end
    EXPECT_EQ(Child(*back, 1)->Peer, nullptr);
    EXPECT_EQ(Child(*back, 2)->Peer, Child(*back, 0));  // backward, set at once
    EXPECT_EQ(back->Current, back->Children[1]);
}

TEST_F(ViewRefs, ReferenceToItselfAndToTheLast) {
    auto g = MakeGroup({1, 4, 4, 2});
    auto back = RoundTrip(*g);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Child(*back, 0)->Peer, Child(*back, 0));
    EXPECT_EQ(Child(*back, 1)->Peer, Child(*back, 3));
    EXPECT_EQ(Child(*back, 2)->Peer, Child(*back, 3));
    EXPECT_EQ(Child(*back, 3)->Peer, Child(*back, 1));
}

TEST_F(ViewRefs, ReferencesMeanTheInnermostGroup) {
    // outer: [inner group, node A]; inner: [node x -> node y, node y]; node A -> inner.
    auto inner = MakeGroup({2, 0});
    auto outer = std::make_unique<TGroupNode>(1);
    TGroupNode* innerRaw = inner.release();
    outer->Children.push_back(innerRaw);
    auto* a = new TNode(7);
    a->Peer = innerRaw;
    outer->Children.push_back(a);
    innerRaw->Peer = a;  // the inner group, as a node of outer, refers forward to A
    auto back = RoundTrip(*outer);
    ASSERT_NE(back, nullptr);
    auto* innerBack = dynamic_cast<TGroupNode*>(back->Children[0]);
    ASSERT_NE(innerBack, nullptr);
    EXPECT_EQ(Child(*innerBack, 0)->Peer, Child(*innerBack, 1));
    EXPECT_EQ(innerBack->Peer, Child(*back, 1));
    EXPECT_EQ(Child(*back, 1)->Peer, innerBack);
}

TEST_F(ViewRefs, PeerOutsideTheGroupIsWrittenAsNil) {
    auto g = MakeGroup({0, 0});
    TNode stranger(9);
    Child(*g, 0)->Peer = &stranger;
    auto back = RoundTrip(*g);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Child(*back, 0)->Peer, nullptr);

    // Without any open group scope a reference is also written as 0.
    TNode alone(5);
    alone.Peer = &stranger;
    TMemoryStream s;
    s.Put(&alone);
    EXPECT_EQ(s.Data(), (Bytes{0xE9, 0x03, 5, 0, 0}));
}

TEST_F(ViewRefs, BadReferencesEndInAnErrorAndNil) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"forward reference past the last subview",
         {0xEA, 0x03, 1, 0, 0, 2, 0, 0xE9, 0x03, 1, 3, 0, 0xE9, 0x03, 2, 0, 0, 0, 0}},
        {"reference to a subview of the wrong class",
         {0xEA, 0x03, 1, 0, 0, 2, 0, 0xE8, 0x03, 0, 0, 0, 0, 0, 0, 0, 0xE9, 0x03, 2, 1, 0, 0, 0}},
        {"current subview past the last", {0xEA, 0x03, 1, 0, 0, 1, 0, 0xE9, 0x03, 1, 0, 0, 2, 0}},
        {"reference outside any group", {0xE9, 0x03, 1, 1, 0}},
        {"group truncated after a forward reference",
         {0xEA, 0x03, 1, 0, 0, 2, 0, 0xE9, 0x03, 1, 2, 0}},
    };
    for (const Case& c : cases) {
        TMemoryStream s(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(s.Get(), nullptr) << c.what;
        EXPECT_EQ(s.Status, stReadError) << c.what;
    }
}

TEST_F(ViewRefs, LoadScopeApi) {
    TMemoryStream s;
    s.WriteWord(2);  // a forward reference
    s.WriteWord(1);  // a backward one
    s.Seek(0);
    TNode a(1), b(2);
    TNode* forward = &a;  // GetPeerRef clears the slot until it is patched
    TNode* backward = nullptr;
    {
        TLoadGroupScope scope(s);
        scope.Add(&a);
        s.GetPeerRef(forward);
        EXPECT_EQ(forward, nullptr);
        s.GetPeerRef(backward);
        EXPECT_EQ(backward, &a);
        scope.Add(&b);
        EXPECT_EQ(scope.Added(), 2);
        EXPECT_EQ(scope.At(2), &b);
        EXPECT_EQ(scope.At(3), nullptr);
        scope.Finish();
        EXPECT_EQ(forward, &b);
        scope.Finish();  // idempotent
    }
    EXPECT_EQ(s.Status, stOk);
}

TEST_F(ViewRefs, PendingReferencesAreDroppedAfterAnError) {
    TMemoryStream s;
    s.WriteWord(2);
    s.Seek(0);
    TNode a(1);
    TNode* slot = nullptr;
    TLoadGroupScope scope(s);
    scope.Add(&a);
    s.GetPeerRef(slot);
    s.Error(stReadError, 0);  // for example the next subview failed
    s.Reset();                // and someone cleared the status
    scope.Add(&a);
    scope.Finish();
    EXPECT_EQ(slot, nullptr);  // not touched
}
