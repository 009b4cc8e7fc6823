// Load and Store of views: the byte layout, round trips through Put/Get with
// peer references, and damaged streams.
#include <gtest/gtest.h>

#include <vector>

#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/file_streams.h"
#include "tv/stream_rec.h"
#include "tv/view_types.h"
#include "tv/window.h"

namespace {

// A view that refers to a peer in its group, as a label does to its control.
class TLinked : public TView {
public:
    TLinked(const TRect& r, TView* link) : TView(r), Link(link) {}
    // TView(S) reads the base fields first, matching the order in Store. Link already holds its
    // nullptr default when the body runs, so that default cannot overwrite what GetPeerViewPtr
    // sets.
    explicit TLinked(TStream& S) : TView(S) { GetPeerViewPtr(S, Link); }
    void Store(TStream& S) override {
        TView::Store(S);
        PutPeerViewPtr(S, Link);
    }
    TView* Link = nullptr;
};
constexpr uint16_t otLinked = 900;

class ViewStreams : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterViews();
        RegisterViews();  // a second call changes nothing
        // Suite set-up runs again when the tests are repeated in one process; the lookup keeps
        // otLinked from being registered twice.
        if (FindStreamRec(otLinked) == nullptr)
            RegisterType(MakeStreamRec<TLinked>(otLinked));
    }
};

// Pins all 22 bytes, low byte first: HelpCtx 0x1234 comes out as 34 12. The bounds go out as
// origin and size, so the right edge 11 and bottom 7 become 11 - 1 = 10 and 7 - 2 = 5.
TEST_F(ViewStreams, ViewFieldsInTheirOrder) {
    TView v(TRect(1, 2, 11, 7));
    v.Cursor = {3, 4};
    v.GrowMode = gfGrowHiX;
    v.DragMode = dmLimitAll;
    v.HelpCtx = 0x1234;
    v.State = sfVisible | sfSelected | sfFocused | sfShadow;
    v.Options = ofSelectable | ofFirstClick;
    v.EventMask = 0x00FF;
    TMemoryStream s;
    v.Store(s);
    const std::vector<uint8_t> expect = {
        1,    0,    2,    0,    10,   0,    5,    0,    3, 0,
        4,    0,    0x04, 0xF0, 0x34, 0x12, 0x09, 0x00,  // selected and focused are not stored
        0x05, 0x00, 0xFF, 0x00};
    EXPECT_EQ(s.Data(), expect);
}

TEST_F(ViewStreams, WindowRoundTripKeepsOrderFramePeersAndTitle) {
    auto* w = new TDialog(TRect(5, 3, 45, 15), "Sketchpad");
    w->Flags = wfMove | wfGrow | wfZoom;
    w->ZoomRect = TRect(1, 1, 30, 10);
    auto* bg = new TBackground(TRect(1, 1, 39, 11), '\xB0');
    w->Insert(bg);
    auto* target = new TView(TRect(2, 2, 12, 3));
    target->Options |= ofSelectable;
    w->Insert(target);
    // The label is in front of its target; a second refers backwards.
    w->Insert(new TLinked(TRect(2, 1, 12, 2), target));
    auto* back = new TLinked(TRect(2, 5, 12, 6), nullptr);
    // Insert puts a view in front and this one goes just ahead of the frame, which gives label,
    // target, bg, back, frame. The At(1) to At(4) checks below count from the front in that order.
    w->InsertBefore(back, w->Frame);
    back->Link = bg;
    w->SetCurrent(target, TSelectMode::normalSelect);

    TMemoryStream s;
    s.Put(w);
    ASSERT_EQ(s.Status, stOk);
    s.Seek(0);
    TDialog* r = s.GetAs<TDialog>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(s.Status, stOk);
    // Nothing left over shows that loading read exactly as many bytes as storing wrote.
    EXPECT_EQ(s.Remaining(), 0);
    EXPECT_EQ(r->GetBounds(), w->GetBounds());
    EXPECT_EQ(r->Title, "Sketchpad");
    EXPECT_EQ(r->Flags, wfMove | wfGrow | wfZoom);
    EXPECT_EQ(r->ZoomRect, TRect(1, 1, 30, 10));
    ASSERT_EQ(r->Count(), 5);
    EXPECT_EQ(r->Frame, r->Last);
    auto* label = dynamic_cast<TLinked*>(r->At(1));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Link, r->At(2));
    EXPECT_EQ(r->Current, r->At(2));
    // The stored state leaves sfSelected out, so loading has to set it again when it restores the
    // current view.
    EXPECT_TRUE(r->Current->GetState(sfSelected));
    auto* backLink = dynamic_cast<TLinked*>(r->At(4));
    ASSERT_NE(backLink, nullptr);
    EXPECT_EQ(backLink->Link, r->At(3));
    auto* rbg = dynamic_cast<TBackground*>(r->At(3));
    ASSERT_NE(rbg, nullptr);
    EXPECT_EQ(rbg->Pattern, '\xB0');
    delete r;
    delete w;
}

TEST_F(ViewStreams, DamagedStreamsGiveNilAndAnError) {
    auto* w = new TWindow(TRect(0, 0, 30, 10), "Title", 3);
    w->Insert(new TLinked(TRect(1, 1, 5, 2), nullptr));
    TMemoryStream good;
    good.Put(w);
    delete w;
    const std::vector<uint8_t> bytes = good.Data();
    // Every cut-off stream fails cleanly.
    for (size_t n = 0; n < bytes.size(); ++n) {
        // n runs from the empty stream to one byte short of the whole, so even a lost last title
        // character must be noticed.
        TMemoryStream s(bytes.data(), n);
        TObject* o = s.Get();
        EXPECT_EQ(o, nullptr) << n;
        EXPECT_NE(s.Status, stOk) << n;
        delete o;
    }
    // Offsets: type 2, view fields 22, count 2.
    const size_t countAt = 2 + 22;
    // Each case overwrites one byte. The count's high byte turns 2 into 0xFF02; the width's turns
    // 30 into 0x801E, negative as a signed 16-bit value. The last two offsets count back from the
    // end, past 5 title characters, their length byte and the 2-byte frame reference. Current
    // becomes 9 with two subviews present, and frame reference 1 names the TLinked in front of the
    // frame.
    struct Case {
        const char* name;
        size_t at;
        uint8_t value;
    } cases[] = {
        {"huge subview count", countAt + 1, 0xFF},
        {"negative width", 2 + 5, 0x80},
        {"current past the last subview", bytes.size() - 1 - 5 - 2 - 2 - 2 - 8 - 1 - 2, 9},
        {"frame reference to a non-frame", bytes.size() - 1 - 5 - 2, 1},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = bytes;
        ASSERT_LT(c.at, bad.size()) << c.name;
        bad[c.at] = c.value;
        TMemoryStream s(bad.data(), bad.size());
        TObject* o = s.Get();
        EXPECT_EQ(o, nullptr) << c.name;
        EXPECT_NE(s.Status, stOk) << c.name;
        delete o;
    }
}

}  // namespace
