// Get on truncated and bit-flipped copies of a stream that holds every kind
// of object the core knows: the result is either a whole object with stOk, or
// nil with an error; never a crash, a hang or a leak.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "sample_types.h"
#include "tv/collection.h"
#include "tv/file_streams.h"
#include "tv/str.h"
#include "tv/string_collection.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A group holding a sample, a string collection, a collection of samples and
// a nested group; peers refer forward, backward and across the nesting.
Bytes RichStream() {
    TGroupNode outer(1);
    auto* inner = new TGroupNode(2);
    auto* x = new TNode(3);
    auto* y = new TNode(4);
    inner->Children = {x, y};
    x->Peer = y;
    y->Peer = x;
    inner->Current = y;
    auto* strings = new TStringCollection(2, 2);
    strings->Insert(NewStr("alpha"));
    strings->Insert(NewStr("beta"));
    auto* samples = new TCollection(2, 2);
    samples->Insert(new TSample(7, -7, "seven"));
    auto* last = new TNode(5);
    outer.Children = {new TSample(1, 2, "s"), inner, strings, samples, last};
    inner->Peer = last;
    last->Peer = inner;
    outer.Current = inner;
    TMemoryStream s;
    s.Put(&outer);
    EXPECT_EQ(s.Status, stOk);
    return s.Data();
}

void ExpectConsistent(const Bytes& bytes, bool mustFail) {
    TMemoryStream s(bytes.data(), bytes.size());
    std::unique_ptr<TObject> obj(s.Get());
    if (s.Status == stOk) {
        EXPECT_FALSE(mustFail);
    } else {
        EXPECT_EQ(obj, nullptr);
    }
}

}  // namespace

TEST(DamagedStream, RichStreamRoundTrips) {
    RegisterSampleTypes();
    Bytes bytes = RichStream();
    TMemoryStream s(bytes.data(), bytes.size());
    std::unique_ptr<TGroupNode> g(s.GetAs<TGroupNode>());
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->Children.size(), 5u);
    auto* inner = dynamic_cast<TGroupNode*>(g->Children[1]);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->Peer, g->Children[4]);
    EXPECT_EQ(static_cast<TNode*>(g->Children[4])->Peer, inner);
    EXPECT_EQ(static_cast<TNode*>(inner->Children[0])->Peer, inner->Children[1]);
    EXPECT_EQ(inner->Current, inner->Children[1]);
    EXPECT_EQ(g->Current, inner);
    auto* strings = dynamic_cast<TStringCollection*>(g->Children[2]);
    ASSERT_NE(strings, nullptr);
    EXPECT_STREQ(static_cast<char*>(strings->At(1)), "beta");
    EXPECT_EQ(s.Remaining(), 0);
}

TEST(DamagedStream, EveryTruncationFails) {
    RegisterSampleTypes();
    Bytes bytes = RichStream();
    for (size_t n = 0; n < bytes.size(); ++n) {
        ExpectConsistent(Bytes(bytes.begin(), bytes.begin() + int32_t(n)), true);
    }
}

TEST(DamagedStream, EveryBitFlipIsHandled) {
    RegisterSampleTypes();
    Bytes bytes = RichStream();
    for (size_t i = 0; i < bytes.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            Bytes b = bytes;
            b[i] ^= uint8_t(1 << bit);
            ExpectConsistent(b, false);
        }
    }
}
