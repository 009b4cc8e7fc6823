/*
 * Checks the value arithmetic of points and rectangles and pins down their memory layout at
 * compile time. Rectangles are built from two corners, A and B, where B lies just outside the
 * area. The tests follow from that rule: moving shifts both corners, growing pushes them apart,
 * and a rectangle without width or height contains no point.
 */
#include "tv/objects.h"

#include <gtest/gtest.h>

#include <type_traits>

static_assert(std::is_trivial_v<TPoint>, "TPoint must stay usable in the event union");
static_assert(std::is_trivially_copyable_v<TRect>);
static_assert(sizeof(TPoint) == 4 && sizeof(TRect) == 8);

TEST(TPoint, ArithmeticAndEquality) {
    TPoint a{3, 4};
    TPoint b{-1, 10};
    EXPECT_EQ(a + b, (TPoint{2, 14}));
    EXPECT_EQ(a - b, (TPoint{4, -6}));
    EXPECT_NE(a, b);
    EXPECT_EQ(TPoint{}, (TPoint{0, 0}));
}

TEST(TRect, AssignMoveGrow) {
    TRect r(1, 2, 11, 7);
    EXPECT_EQ(r.A, (TPoint{1, 2}));
    EXPECT_EQ(r.B, (TPoint{11, 7}));
    r.Move(2, -1);
    EXPECT_EQ(r, TRect(3, 1, 13, 6));
    r.Grow(1, 2);
    EXPECT_EQ(r, TRect(2, -1, 14, 8));
    r.Grow(-1, -2);
    EXPECT_EQ(r, TRect(3, 1, 13, 6));
    r.Assign(0, 0, 5, 5);
    EXPECT_TRUE(r.Equals(TRect(TPoint{0, 0}, TPoint{5, 5})));
}

TEST(TRect, IntersectAndUnion) {
    struct Case {
        // The intersection is the larger of the A corners and the smaller of the B corners, with
        // no tidying up. Rectangles that lie apart give crossed corners such as (8,8)-(2,2), so
        // callers must ask Empty() before using the result.
        TRect a, b, intersection, unionRect;
        bool emptyIntersection;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, {0, 0, 15, 15}, false},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, {0, 0, 10, 10}, false},
        {{0, 0, 5, 5}, {5, 0, 10, 5}, {5, 0, 5, 5}, {0, 0, 10, 5}, true},  // touching
        {{0, 0, 2, 2}, {8, 8, 9, 9}, {8, 8, 2, 2}, {0, 0, 9, 9}, true},    // apart
    };
    for (const Case& c : cases) {
        TRect i = c.a;
        i.Intersect(c.b);
        EXPECT_EQ(i, c.intersection);
        EXPECT_EQ(i.Empty(), c.emptyIntersection);
        TRect u = c.a;
        u.Union(c.b);
        EXPECT_EQ(u, c.unionRect);
    }
}

TEST(TRect, ContainsUsesHalfOpenBounds) {
    TRect r(2, 3, 5, 6);
    EXPECT_TRUE(r.Contains({2, 3}));
    EXPECT_TRUE(r.Contains({4, 5}));
    EXPECT_FALSE(r.Contains({5, 5}));
    EXPECT_FALSE(r.Contains({4, 6}));
    EXPECT_FALSE(r.Contains({1, 3}));
    EXPECT_TRUE(TRect().Empty());
    // Zero width is enough to be empty, even with a height of 6.
    EXPECT_TRUE(TRect(3, 3, 3, 9).Empty());
    EXPECT_FALSE(TRect(3, 3, 4, 4).Empty());
    EXPECT_FALSE(TRect(3, 3, 3, 9).Contains({3, 3}));
}
