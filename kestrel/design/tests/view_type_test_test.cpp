// The remembered type test answers as dynamic_cast does, for the first view
// of a type and for later ones that reuse the remembered answer.
#include <gtest/gtest.h>

#include <memory>

#include "kestrel/view_type_test.h"
#include "tv/label.h"
#include "tv/static_text.h"

TEST(ViewTypeTest, AnswersAsDynamicCastForEachTypeAgain) {
    const TRect r(0, 0, 10, 1);
    auto plain = std::make_unique<TView>(r);
    auto text = std::make_unique<TStaticText>(r, "text");
    auto text2 = std::make_unique<TStaticText>(r, "more");
    auto label = std::make_unique<TLabel>(r, "~L~abel", nullptr);
    TView* views[] = {text.get(), plain.get(), label.get(), text2.get(), plain.get(), label.get()};
    TViewTypeTest<TStaticText> staticTexts;
    TViewTypeTest<const TLabel> labels;
    for (TView* v : views) {
        EXPECT_EQ(staticTexts.Cast(v), dynamic_cast<TStaticText*>(v));
        EXPECT_EQ(labels.Cast(static_cast<const TView*>(v)), dynamic_cast<const TLabel*>(v));
        EXPECT_EQ(labels.Is(*v), dynamic_cast<const TLabel*>(v) != nullptr);
    }
    EXPECT_EQ(staticTexts.Cast(static_cast<TView*>(nullptr)), nullptr);
}
