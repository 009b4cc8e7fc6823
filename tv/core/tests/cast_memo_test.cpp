// The remembered casts answer as dynamic_cast does, for the first object of a
// dynamic type and for later ones that take the remembered answer, also where
// the target lies away from the start of the object (a second base, a
// virtual base).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tv/cast_memo.h"
#include "tv/object.h"

namespace {

struct TMixin {
    virtual ~TMixin() = default;
    int Tag = 7;
};
struct TShared {
    virtual ~TShared() = default;
    int Depth = 3;
};
struct TPlainObject : TObject {};
struct TMixed : TObject, TMixin {
    long Padding = 0;
};
struct TLeft : TObject, virtual TShared {};
struct TRight : virtual TShared {
    char Wide[24] = {};
};
struct TDiamond : TLeft, TRight, TMixin {};

template <class T>
void ExpectAsDynamicCast(TCastMemo<TObject>& memo, const std::vector<TObject*>& objects) {
    for (TObject* o : objects) {
        EXPECT_EQ(memo.Cast<T>(o), dynamic_cast<T*>(o));
        EXPECT_EQ(memo.Cast<T>(static_cast<const TObject*>(o)), dynamic_cast<const T*>(o));
        if (o != nullptr) {
            EXPECT_EQ(memo.Is<T>(*o), dynamic_cast<T*>(o) != nullptr);
        }
    }
}

}  // namespace

TEST(CastMemo, AnswersAsDynamicCastForEachTypeAgain) {
    auto plain = std::make_unique<TPlainObject>();
    auto mixed = std::make_unique<TMixed>();
    auto mixed2 = std::make_unique<TMixed>();
    auto left = std::make_unique<TLeft>();
    auto diamond = std::make_unique<TDiamond>();
    auto diamond2 = std::make_unique<TDiamond>();
    const std::vector<TObject*> objects = {
        plain.get(),  mixed.get(),    left.get(),  diamond.get(), nullptr,
        mixed2.get(), diamond2.get(), plain.get(), left.get(),
    };
    TCastMemo<TObject> memo;  // one memo for every target
    ExpectAsDynamicCast<TMixin>(memo, objects);
    ExpectAsDynamicCast<TShared>(memo, objects);
    ExpectAsDynamicCast<TRight>(memo, objects);
    ExpectAsDynamicCast<TMixed>(memo, objects);
    ExpectAsDynamicCast<const TMixin>(memo, objects);
    // The cast object is the very one: its own fields read through it.
    EXPECT_EQ(memo.Cast<TMixin>(static_cast<TObject*>(diamond2.get()))->Tag, 7);
    EXPECT_EQ(memo.Cast<TShared>(static_cast<TObject*>(diamond2.get()))->Depth, 3);
}

TEST(CastMemo, TypeTestForOneTarget) {
    auto plain = std::make_unique<TPlainObject>();
    auto mixed = std::make_unique<TMixed>();
    TTypeTest<TObject, TMixin> mixins;
    for (TObject* o : {static_cast<TObject*>(mixed.get()), static_cast<TObject*>(plain.get()),
                       static_cast<TObject*>(mixed.get())}) {
        EXPECT_EQ(mixins.Cast(o), dynamic_cast<TMixin*>(o));
        EXPECT_EQ(mixins.Is(*o), dynamic_cast<TMixin*>(o) != nullptr);
    }
    EXPECT_EQ(mixins.Cast(static_cast<TObject*>(nullptr)), nullptr);
}
