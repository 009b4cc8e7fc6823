// The plain copy of the dialog under design: framework classes only, the
// designed bounds and title, the design's order with each attached view's
// copy directly in front of its control's and linked to that copy; the
// design itself unchanged.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <vector>

#include "copy_doubles.h"
#include "kestrel/design_state.h"
#include "kestrel/plain_copy.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/proto_static_text.h"
#include "tv/dialog.h"
#include "tv/frame.h"
#include "tv/static_text.h"
#include "writer_fixture.h"

namespace {

// The subviews of g, frontmost first.
std::vector<TView*> SubviewsOf(const TGroup& g) {
    std::vector<TView*> views;
    if (g.Last == nullptr)
        return views;
    TView* v = g.First();
    do {
        views.push_back(v);
        v = v->Next;
    } while (v != g.First());
    return views;
}

std::string TextOf(TView* v) {
    auto* t = dynamic_cast<TStaticText*>(v);
    return t == nullptr ? "<not a text>" : t->GetText();
}

using PlainCopy = WriterTest;

}  // namespace

TEST_F(PlainCopy, StaticTextsBecomePlainTextsInTheDesignsOrder) {
    Design().ProtoDialog()->Locate(TRect(5, 2, 60, 20));
    Design().ProtoDialog()->Title = "Order";
    AddStaticText(TRect(3, 2, 12, 3), "first ~A~", "TMyOwnText");
    AddStaticText(TRect(3, 4, 13, 7), "a text wrapped over lines");
    AddStaticText(TRect(20, 2, 20, 3), "");
    const size_t designViews = SubviewsOf(*Design().ProtoDialog()).size();

    std::unique_ptr<TDialog> plain(MakePlainCopy(*Design().ProtoDialog()));
    EXPECT_EQ(typeid(*plain), typeid(TDialog));
    EXPECT_EQ(plain->GetBounds(), TRect(5, 2, 60, 20));
    EXPECT_EQ(plain->Title, "Order");
    std::vector<TView*> views = SubviewsOf(*plain);
    ASSERT_EQ(views.size(), 4u);
    struct Expected {
        TRect bounds;
        const char* text;
    };
    const Expected expected[] = {
        // frontmost first: the newest control
        {TRect(20, 2, 20, 3), ""},
        {TRect(3, 4, 13, 7), "a text wrapped over lines"},
        {TRect(3, 2, 12, 3), "first ~A~"},
    };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(typeid(*views[i]), typeid(TStaticText)) << i;
        EXPECT_EQ(views[i]->GetBounds(), expected[i].bounds) << i;
        EXPECT_EQ(TextOf(views[i]), expected[i].text) << i;
        EXPECT_EQ(views[i]->HelpCtx, 0) << i;
        EXPECT_FALSE(views[i]->Options & ofSelectable) << "a plain static text " << i;
    }
    EXPECT_EQ(typeid(*views[3]), typeid(TFrame));
    EXPECT_EQ(SubviewsOf(*Design().ProtoDialog()).size(), designViews);
    EXPECT_FALSE(Design().DesignModified());
}

TEST_F(PlainCopy, AZoomedDesignIsCopiedAtItsDesignedBounds) {
    Design().ProtoDialog()->Locate(TRect(10, 2, 50, 17));
    Design().ProtoDialog()->Zoom();
    ASSERT_TRUE(Design().ProtoDialog()->IsDesignZoomed());
    Design().ProtoDialog()->Title = "";
    std::unique_ptr<TDialog> plain(MakePlainCopy(*Design().ProtoDialog()));
    EXPECT_EQ(plain->GetBounds(), TRect(10, 2, 50, 17));
    EXPECT_EQ(plain->Title, "");
}

TEST_F(PlainCopy, AttachedViewsFollowTheirControlLinkedToItsCopy) {
    auto* a = new TCopyingControl(TRect(2, 2, 8, 4), 'a');
    auto* b = new TCopyingControl(TRect(2, 6, 8, 8), 'b');
    Design().ProtoDialog()->Insert(a);
    Design().ProtoDialog()->Insert(new TCopyingLabel(TRect(2, 1, 8, 2), 'x', a));
    Design().ProtoDialog()->Insert(b);
    Design().ProtoDialog()->Insert(new TCopyingLabel(TRect(2, 5, 8, 6), 'y', b));
    Design().ProtoDialog()->Insert(new TCopyingLabel(TRect(9, 5, 15, 6), 'z', b));

    std::unique_ptr<TDialog> plain(MakePlainCopy(*Design().ProtoDialog()));
    std::vector<TView*> views = SubviewsOf(*plain);
    ASSERT_EQ(views.size(), 6u);  // five copies and the frame
    auto* bCopy = dynamic_cast<TButton*>(views[2]);
    auto* aCopy = dynamic_cast<TButton*>(views[4]);
    ASSERT_NE(aCopy, nullptr);
    ASSERT_NE(bCopy, nullptr);
    EXPECT_EQ(aCopy->GetBounds(), a->GetBounds());
    // Each label copy in front of its control's copy, linked to it; the
    // labels answer frontmost first, each copy going in front of the last.
    struct Expected {
        size_t at;
        const char* text;
        TView* link;
    };
    for (const Expected& e :
         {Expected{0, "y", bCopy}, Expected{1, "z", bCopy}, Expected{3, "x", aCopy}}) {
        auto* label = dynamic_cast<TLabel*>(views[e.at]);
        ASSERT_NE(label, nullptr) << e.text;
        EXPECT_EQ(label->GetText(), e.text);
        EXPECT_EQ(label->Link, e.link) << e.text;
    }
    EXPECT_EQ(typeid(*views[5]), typeid(TFrame));
    // The design's labels still belong to the design's controls.
    EXPECT_EQ(static_cast<TCopyingLabel*>(Design().ProtoDialog()->First())->AttachedTo(), b);
}

TEST_F(PlainCopy, FaultyAnswersNeitherHangNorTakeViewsFromTheDesign) {
    auto* self = new TSelfAnswering(TRect(2, 2, 8, 3), 's');
    Design().ProtoDialog()->Insert(self);
    Design().ProtoDialog()->Insert(new TCopyingControl(TRect(2, 4, 8, 5), 'c'));
    Design().ProtoDialog()->Insert(new TAlwaysCopying(TRect(2, 6, 8, 7), 'r'));
    const size_t designViews = SubviewsOf(*Design().ProtoDialog()).size();

    std::unique_ptr<TDialog> plain(MakePlainCopy(*Design().ProtoDialog()));
    EXPECT_EQ(self->Owner, Design().ProtoDialog());
    EXPECT_EQ(SubviewsOf(*Design().ProtoDialog()).size(), designViews);
    // The button's copy, at most one endless answer per view of the design,
    // and the frame.
    std::vector<TView*> views = SubviewsOf(*plain);
    EXPECT_GE(views.size(), 3u);
    EXPECT_LE(views.size(), 2 + designViews);
}
