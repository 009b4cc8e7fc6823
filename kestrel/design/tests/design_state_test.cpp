// The design state object: one at a time, owned name lists, the default
// field names, and views forgotten when they go.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "kestrel/design_state.h"
#include "kestrel/proto_background.h"
#include "kestrel/proto_dialog.h"
#include "test_controls.h"

namespace {

TEST(DesignState, IsCurrentWhileItLivesAndOneAtATime) {
    EXPECT_FALSE(HaveDesign());
    // Without a current object Design() has to throw, as it has no reference to return.
    EXPECT_THROW(Design(), std::logic_error);
    {
        TDesignState state;
        EXPECT_EQ(&Design(), &state);
        // The constructor itself must refuse the second object, before it registers as the current
        // one.
        EXPECT_THROW(TDesignState(), std::logic_error);
        EXPECT_EQ(&Design(), &state) << "the refused one took nothing over";
        EXPECT_FALSE(state.DesignModified());
        EXPECT_EQ(state.FieldCounter(), 0);
        // This free function takes no state, so the flag shows that it reached the current object.
        MarkDesignModified();
        EXPECT_TRUE(state.DesignModified());
    }
    EXPECT_FALSE(HaveDesign());
}

TEST(DesignState, OwnsItsNameListsAndReplacesThem) {
    TDesignState state;
    ASSERT_NE(state.CommandNames(), nullptr);
    ASSERT_NE(state.HelpCtxNames(), nullptr);
    EXPECT_EQ(state.HelpCtxNames()->Count(), 2);
    auto loaded = std::make_unique<TNoCaseCollection>(4, 4);
    loaded->Insert(NewNamedValue("hcMine", 7));
    state.SetHelpCtxNames(std::move(loaded));
    EXPECT_EQ(state.HelpCtxNames()->Count(), 1);
    // The loaded list has one entry, so a count of 2 proves that null brought the defaults back
    // and did not just leave that list in place.
    state.SetHelpCtxNames(nullptr);
    EXPECT_EQ(state.HelpCtxNames()->Count(), 2) << "nil keeps the default list";
    // Makes three entries, so that the reset has something to throw away.
    state.HelpCtxNames()->Insert(NewNamedValue("hcMore", 9));
    state.ResetHelpCtxNames();
    EXPECT_EQ(state.HelpCtxNames()->Count(), 2);
}

TEST(DesignState, DefaultFieldNamesCountOn) {
    TDesignState state;
    EXPECT_EQ(NextFieldName(), "Field1");
    EXPECT_EQ(NextFieldName(), "Field2");
    // Uses up Field3 to Field9, so the next name is the first with two digits.
    for (int i = 3; i <= 9; ++i) NextFieldName();
    EXPECT_EQ(state.FieldCounter(), 9);
    EXPECT_EQ(NextFieldName(), "Field10");
    state.ResetFieldNames();
    EXPECT_EQ(NextFieldName(), "Field1");
}

TEST(DesignState, ADestroyedViewIsNeitherPickedUpNorTheAnchorNorASubview) {
    TDesignState state;
    auto* d = new TProtoDialog(TRect(0, 0, 40, 12), "T");
    auto* bg = new TProtoBackground(TRect(1, 1, 39, 11), protoBackgroundPattern);
    d->Background = bg;
    d->Insert(bg);
    auto* c = new TTestControl(TRect(2, 2, 5, 3), 'c');
    // Insert puts a view in front of the others: from the front the order is now c, bg, frame.
    d->Insert(c);
    {
        TLentDialog lent(state, *d);
        EXPECT_EQ(state.ProtoDialog(), d);
        // Both the grab and the anchor point to c before it is destroyed, so either would be left
        // dangling if DestroyView did not clear it.
        state.GrabView(c, c->Origin);
        state.SetOrderAnchor(c);
        state.DestroyView(c);  // AddressSanitizer: c is freed
        EXPECT_EQ(d->First(), bg) << "taken out of the dialog";
        EXPECT_EQ(state.GrabbedView(), nullptr);
        EXPECT_EQ(state.OrderAnchor(), bg) << "the anchor falls back to the background";
    }
    EXPECT_EQ(state.ProtoDialog(), nullptr) << "lent only while the loan lasts";
    // The loan never owned the dialog; deleting it here frees the background too.
    delete d;
}

}  // namespace
