// Registration, Put and Get, and collections in streams.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "sample_types.h"
#include "tv/collection.h"
#include "tv/file_streams.h"
#include "tv/str.h"
#include "tv/stream.h"
#include "tv/stream_rec.h"
#include "tv/string_collection.h"

namespace {

using Bytes = std::vector<uint8_t>;

// SetUp runs before each test, so in one process the sample types are registered again and again;
// RegisterSampleTypes has to allow that.
class PutGet : public ::testing::Test {
protected:
    void SetUp() override { RegisterSampleTypes(); }
    // Gives a second stream holding the same bytes, read from the start, so nothing but the bytes
    // passes from the writer to the reader.
    TMemoryStream Reopen(TMemoryStream& written) {
        return TMemoryStream(written.Data().data(), written.Data().size());
    }
};

struct TUnregistered : TObject {};

}  // namespace

TEST_F(PutGet, PutWritesTheTypeThenStore) {
    TMemoryStream s;
    TSample sample(-3, 70000, "hi");
    s.Put(&sample);
    s.Put(nullptr);
    // The type number comes first, low byte first: 0xE8, 0x03 is 1000. Then A = -3 in two bytes, B
    // = 70000 (0x00011170) in four, and the name as a length byte and its characters. The last two
    // zeros are the nil object, a type number of 0 with nothing behind it.
    EXPECT_EQ(s.Data(), (Bytes{0xE8, 0x03, 0xFD, 0xFF, 0x70, 0x11, 0x01, 0x00, 2, 'h', 'i', 0, 0}));

    TMemoryStream in = Reopen(s);
    std::unique_ptr<TObject> obj(in.Get());
    auto* back = dynamic_cast<TSample*>(obj.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->A, -3);
    EXPECT_EQ(back->B, 70000);
    EXPECT_EQ(back->Name, "hi");
    // A nil result alone does not mean failure; only Status tells a stored nil from a failed Get.
    EXPECT_EQ(in.Get(), nullptr);  // the nil object
    EXPECT_EQ(in.Status, stOk);
}

TEST_F(PutGet, UnknownTypeIsAGetError) {
    const Bytes data = {0x39, 0x30, 1, 2, 3};  // type 12345
    TMemoryStream s(data.data(), data.size());
    EXPECT_EQ(s.Get(), nullptr);
    EXPECT_EQ(s.Status, stGetError);
    // The unknown type number itself is kept in ErrorInfo: 0x39, 0x30 is 0x3039, or 12345.
    EXPECT_EQ(s.ErrorInfo, 12345);
}

TEST_F(PutGet, UnregisteredClassIsAPutError) {
    TMemoryStream s;
    TUnregistered x;
    s.Put(&x);
    EXPECT_EQ(s.Status, stPutError);
    // The class must be looked up before the first byte goes out, so a refused Put leaves no
    // partial record behind.
    EXPECT_TRUE(s.Data().empty());
    // A registered class's unregistered subclass is not the registered class.
    struct TDerivedSample : TSample {
        TDerivedSample() : TSample(0, 0, "") {}
    } derived;
    TMemoryStream t;
    t.Put(&derived);
    EXPECT_EQ(t.Status, stPutError);
}

TEST_F(PutGet, GetAsChecksTheClass) {
    TMemoryStream s;
    TSample sample(1, 2, "x");
    s.Put(&sample);
    // Stored twice so that each GetAs below has a whole object to read; the second one can then
    // fail only because of its class, not for lack of data.
    s.Put(&sample);
    TMemoryStream in = Reopen(s);
    std::unique_ptr<TSample> ok(in.GetAs<TSample>());
    EXPECT_NE(ok, nullptr);
    EXPECT_EQ(in.GetAs<TNode>(), nullptr);
    EXPECT_EQ(in.Status, stGetError);
}

TEST_F(PutGet, DuplicateRegistrationIsRefusedLoudly) {
    // The number is taken by TSample.
    struct TOther : TObject {
        explicit TOther(TStream&) {}
        void Store(TStream&) {}
    };
    // TOther is not registered anywhere, so only the number is in conflict here. In the next check
    // 4321 is free, and only the class is.
    EXPECT_THROW(RegisterType(MakeStreamRec<TOther>(otSample)), std::logic_error);
    // The class is already registered under another number.
    EXPECT_THROW(RegisterType(MakeStreamRec<TSample>(4321)), std::logic_error);
    // Type 0 is the nil object; records need every field.
    EXPECT_THROW(RegisterType(MakeStreamRec<TOther>(0)), std::logic_error);
    // An unused number and an unregistered class leave the missing Load as the one reason to
    // refuse this record.
    TStreamRec incomplete = MakeStreamRec<TOther>(4322);
    incomplete.Load = nullptr;
    EXPECT_THROW(RegisterType(incomplete), std::logic_error);

    // The refused registrations changed nothing.
    EXPECT_EQ(FindStreamRec(otSample)->Type, &typeid(TSample));
    // Looked up by number and by class, because a refused registration must leave no entry under
    // either of them.
    EXPECT_EQ(FindStreamRec(4321), nullptr);
    EXPECT_EQ(FindStreamRec(4322), nullptr);
    EXPECT_EQ(FindStreamRec(typeid(TOther)), nullptr);
    RegisterObjects();  // a second call is harmless
}

TEST_F(PutGet, RegisterTypeOnceSkipsOnlyTheSameRegistration) {
    struct TOnce : TObject {
        explicit TOnce(TStream&) {}
        void Store(TStream&) {}
    };
    struct TOtherOnce : TObject {
        explicit TOtherOnce(TStream&) {}
        void Store(TStream&) {}
    };
    // This registration lasts beyond the test, so the number must not be used by another class in
    // the program. The next number, 4401, has to stay free as well, for the conflicts below.
    constexpr uint16_t otOnce = 4400;

    // The same class under the same number, again and again: registered once.
    EXPECT_NO_THROW(RegisterTypeOnce<TOnce>(otOnce));
    EXPECT_NO_THROW(RegisterTypeOnce<TOnce>(otOnce));
    ASSERT_NE(FindStreamRec(otOnce), nullptr);
    EXPECT_EQ(*FindStreamRec(otOnce)->Type, typeid(TOnce));

    // Another class on a used number, whether registered by RegisterTypeOnce or
    // by RegisterType, and the class under a second number are conflicts.
    EXPECT_THROW(RegisterTypeOnce<TOtherOnce>(otOnce), std::logic_error);
    EXPECT_THROW(RegisterTypeOnce<TOtherOnce>(otSample), std::logic_error);
    EXPECT_THROW(RegisterTypeOnce<TOnce>(otOnce + 1), std::logic_error);
    // TSample got its number outside this test, and a second number is refused for it just the
    // same, though 4401 is free.
    EXPECT_THROW(RegisterTypeOnce<TSample>(otOnce + 1), std::logic_error);

    // The refused registrations changed nothing.
    EXPECT_EQ(*FindStreamRec(otOnce)->Type, typeid(TOnce));
    EXPECT_EQ(FindStreamRec(otOnce + 1), nullptr);
    EXPECT_EQ(FindStreamRec(typeid(TOtherOnce)), nullptr);
    EXPECT_EQ(FindStreamRec(typeid(TSample))->ObjType, otSample);
}

TEST_F(PutGet, HalfReadObjectIsDestroyedAndNil) {
    TMemoryStream s;
    TSample sample(1, 2, "name");
    s.Put(&sample);
    // The cut removes only the final 'e' of "name". Type, A, B and the length byte 4 are intact,
    // so reading fails late, when the object is already partly loaded.
    Bytes cut(s.Data().begin(), s.Data().end() - 1);
    TMemoryStream in(cut.data(), cut.size());
    EXPECT_EQ(in.Get(), nullptr);  // the leak checker sees that it was destroyed
    EXPECT_EQ(in.Status, stReadError);
}

TEST_F(PutGet, NestingIsLimited) {
    // Groups in groups, each holding the next: deeper than MaxGetDepth is damage.
    auto build = [](int depth) {
        Bytes b;
        for (int i = 0; i < depth; ++i) {
            b.insert(b.end(), {0xEA, 0x03, uint8_t(i), 0, 0, 1, 0});  // group, id, peer 0, 1 child
        }
        b.insert(b.end(), {0, 0});  // the innermost child: nil
        // Each group stores its current child after its children, so the fields of all the open
        // groups pile up behind the innermost nil, one per level. Depth 2 gives two heads of 7
        // bytes, 2 bytes of nil and two fields of 2 bytes, 20 in all.
        for (int i = 0; i < depth; ++i) {
            b.insert(b.end(), {0, 0});  // current: none
        }
        return b;
    };
    // Exactly MaxGetDepth levels must still load; the limit refuses the first level beyond it. The
    // two streams differ only in depth, so the second failure comes from the limit and not from
    // the layout.
    Bytes ok = build(TStream::MaxGetDepth);
    TMemoryStream a(ok.data(), ok.size());
    std::unique_ptr<TObject> deep(a.Get());
    EXPECT_NE(deep, nullptr);
    EXPECT_EQ(a.Status, stOk);

    Bytes tooDeep = build(TStream::MaxGetDepth + 1);
    TMemoryStream b(tooDeep.data(), tooDeep.size());
    EXPECT_EQ(b.Get(), nullptr);
    EXPECT_EQ(b.Status, stReadError);
}

TEST_F(PutGet, CollectionOfObjectsRoundTrips) {
    auto* c = new TCollection(5, 3);
    c->Insert(new TSample(1, 10, "one"));
    c->Insert(nullptr);
    c->Insert(new TSample(2, 20, ""));
    TMemoryStream s;
    s.Put(c);
    // The original is gone before reading starts, so what comes back has to be built from the
    // stream's bytes alone.
    delete c;
    // Type 50, then count 3, limit 5 and delta 3 as words, then the first item, which begins with
    // its own type number 1000.
    const Bytes head = {50, 0, 3, 0, 5, 0, 3, 0, 0xE8, 0x03};
    ASSERT_GE(s.Data().size(), head.size());
    EXPECT_EQ(Bytes(s.Data().begin(), s.Data().begin() + 10), head);

    TMemoryStream in = Reopen(s);
    std::unique_ptr<TCollection> back(in.GetAs<TCollection>());
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->Count(), 3);
    EXPECT_EQ(back->Limit(), 5);
    EXPECT_EQ(back->Delta(), 3);
    EXPECT_EQ(static_cast<TSample*>(back->At(0))->Name, "one");
    // A nil item is stored like any other nil object and keeps its place, so the later items do
    // not move up.
    EXPECT_EQ(back->At(1), nullptr);
    EXPECT_EQ(static_cast<TSample*>(back->At(2))->B, 20);
    EXPECT_EQ(in.Remaining(), 0);
}

TEST_F(PutGet, StringCollectionRoundTrips) {
    TStringCollection c(4, 2);
    // Set before the inserts, so that the second "apple" is kept and the count reaches 4.
    c.Duplicates = true;
    for (const char* str : {"pear", "apple", "fig", "apple"}) {
        c.Insert(NewStr(str));
    }
    TMemoryStream s;
    s.Put(&c);
    // After type 51 come count 4, limit 4 and delta 2, then the strings in sorted order, not in
    // the order of insertion. They carry a length byte but no type number, unlike the objects of a
    // plain collection. The Duplicates flag is the last byte.
    EXPECT_EQ(s.Data(),
              (Bytes{51,  0,   4,   0,   4,   0, 2,   0,   5,   'a', 'p', 'p', 'l', 'e', 5,
                     'a', 'p', 'p', 'l', 'e', 3, 'f', 'i', 'g', 4,   'p', 'e', 'a', 'r', 1}));
    TMemoryStream in = Reopen(s);
    std::unique_ptr<TStringCollection> back(in.GetAs<TStringCollection>());
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->Count(), 4);
    EXPECT_TRUE(back->Duplicates);
    EXPECT_STREQ(static_cast<char*>(back->At(0)), "apple");
    EXPECT_STREQ(static_cast<char*>(back->At(3)), "pear");
}

TEST_F(PutGet, DamagedCollectionCounts) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // The words after the type are count, limit and delta. 0xFF, 0xFF is a count of -1, and 0xFF,
    // 0x7F is 32767 with no items behind it. The last case is whole except for the final flag
    // byte, so even a collection with all its items read must be given up.
    const Case cases[] = {
        {"count past the end", {51, 0, 100, 0, 100, 0, 1, 0, 1, 'a'}},
        {"negative count", {51, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0}},
        {"huge count", {50, 0, 0xFF, 0x7F, 0xFF, 0x7F, 0, 0}},
        {"string past the end", {51, 0, 1, 0, 1, 0, 0, 0, 9, 'a', 'b'}},
        {"item of unknown type", {50, 0, 1, 0, 1, 0, 0, 0, 0x77, 0x77}},
        {"missing duplicates flag", {51, 0, 1, 0, 1, 0, 0, 0, 1, 'a'}},
    };
    for (const Case& c : cases) {
        TMemoryStream s(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(s.Get(), nullptr) << c.what;
        // Only a failure is asked for, not a certain code, because the causes differ: an unknown
        // item type is a different error from data that ends too early.
        EXPECT_NE(s.Status, stOk) << c.what;
    }
}
