// The stream form of the dialog under design: the bytes of a small design
// against a golden file, a round trip, and damaged streams refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "hex_file.h"
#include "kestrel/design_types.h"
#include "kestrel/proto_background.h"
#include "kestrel/proto_dialog.h"
#include "tv/file_streams.h"
#include "tv/stream_rec.h"
#include "tv/view_types.h"

#ifndef KESTREL_DESIGN_TEST_DATA
#error "KESTREL_DESIGN_TEST_DATA must name the tests' data directory"
#endif

namespace {

void RegisterAll() {
    RegisterViews();
    RegisterProtoDialog();
    RegisterProtoBackground();
}

// A 40x12 design titled "Ab" with its background and one plain view in front
// of it standing for a control.
TProtoDialog* SmallDesign() {
    auto* d = new TProtoDialog(TRect(2, 1, 42, 13), "Ab");
    d->Flags = protoDesignFlags;
    auto* bg = new TProtoBackground(TRect(1, 1, 39, 11), protoBackgroundPattern);
    bg->Options &= uint16_t(~ofSelectable);
    d->Background = bg;
    d->Insert(bg);
    d->Insert(new TView(TRect(5, 3, 9, 4)));
    d->FullRect = TRect(0, 0, 80, 23);
    return d;
}

TEST(ProtoDialogStream, BytesMatchTheGoldenFile) {
    RegisterAll();
    TProtoDialog* d = SmallDesign();
    TMemoryStream s;
    s.Put(d);
    ASSERT_EQ(s.Status, stOk);
    std::vector<uint8_t> golden =
        ReadHexFile(std::string(KESTREL_DESIGN_TEST_DATA) + "/small_design.hex");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(Hex(s.Data()), Hex(golden));
    // The dialog's own part ends the stream: the background is the second
    // subview from the front, then FullRect.
    const std::vector<uint8_t> tail = {0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x50, 0x00, 0x17, 0x00};
    ASSERT_GE(s.Data().size(), tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), s.Data().end() - long(tail.size())));
    delete d;
}

TEST(ProtoDialogStream, RoundTripKeepsTitleBoundsOrderBackgroundAndFullRect) {
    RegisterAll();
    TProtoDialog* d = SmallDesign();
    TMemoryStream s;
    s.Put(d);
    s.Seek(0);
    auto* back = s.GetAs<TProtoDialog>();
    ASSERT_EQ(s.Status, stOk);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Title, "Ab");
    EXPECT_EQ(back->GetBounds(), d->GetBounds());
    EXPECT_EQ(back->Flags, protoDesignFlags);
    EXPECT_EQ(back->FullRect, TRect(0, 0, 80, 23));
    ASSERT_EQ(back->Count(), 3);
    ASSERT_NE(back->Background, nullptr);
    EXPECT_EQ(back->At(2), back->Background) << "the background right in front of the frame";
    EXPECT_EQ(back->Last, back->Frame);
    EXPECT_EQ(back->Background->Pattern, protoBackgroundPattern);
    EXPECT_FALSE(back->Background->Options & ofSelectable);
    EXPECT_EQ(back->Background->GetBounds(), TRect(1, 1, 39, 11));
    EXPECT_EQ(back->At(1)->GetBounds(), TRect(5, 3, 9, 4));
    delete back;
    delete d;
}

TEST(ProtoDialogStream, DamagedStreamsGiveNil) {
    RegisterAll();
    TProtoDialog* d = SmallDesign();
    TMemoryStream good;
    good.Put(d);
    delete d;
    const std::vector<uint8_t>& bytes = good.Data();
    const size_t n = bytes.size();
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
    };
    std::vector<Case> cases;
    // Every cut of the stream short of its end.
    for (size_t cut = 0; cut < n; ++cut)
        cases.push_back({"cut", std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(cut))});
    // A background reference past the subviews, and one naming the frame.
    for (uint8_t ref : {uint8_t(4), uint8_t(3), uint8_t(0xFF)}) {
        std::vector<uint8_t> b = bytes;
        b[n - 10] = ref;
        cases.push_back({"reference", b});
    }
    // A background that may be selected (bit 0 of its Options): the designer
    // makes none, and one would take the selection from the controls.
    {
        TProtoDialog* sel = SmallDesign();
        sel->Background->Options |= ofSelectable;
        TMemoryStream s;
        s.Put(sel);
        delete sel;
        cases.push_back({"selectable background", s.Data()});
    }
    for (const Case& c : cases) {
        TMemoryStream s(c.data.data(), c.data.size());
        TProtoDialog* got = s.GetAs<TProtoDialog>();
        EXPECT_EQ(got, nullptr) << c.what << " of " << c.data.size() << " bytes";
        EXPECT_NE(s.Status, stOk) << c.what << " of " << c.data.size() << " bytes";
        delete got;
    }
    // A zero reference is a design without a background: allowed.
    std::vector<uint8_t> b = bytes;
    b[n - 10] = 0;
    TMemoryStream s(b.data(), b.size());
    TProtoDialog* got = s.GetAs<TProtoDialog>();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->Background, nullptr);
    delete got;
}

}  // namespace

namespace {

// A class that is not the designer's, for registrations that conflict.
class TImpostor : public TView {
public:
    using TView::TView;
};

// Runs register in a fresh copy of the test program whose registry already
// holds the conflicting record: exit code 3 when register refused it loudly,
// 0 when it let it pass.
void RegisterAgainst(const TStreamRec& conflicting, void (*reg)()) {
    RegisterType(conflicting);
    try {
        reg();
    } catch (const std::logic_error&) {
        std::_Exit(3);
    }
    std::_Exit(0);
}

TEST(ProtoDialogStreamDeathTest, ConflictingRegistrationsAreRefusedLoudly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        TStreamRec conflicting;
        void (*reg)();
    } cases[] = {
        {"another class on 500", MakeStreamRec<TImpostor>(otProtoDialog), RegisterProtoDialog},
        {"another class on 503", MakeStreamRec<TImpostor>(otProtoBackground),
         RegisterProtoBackground},
        {"TProtoDialog on another type", MakeStreamRec<TProtoDialog>(600), RegisterProtoDialog},
        {"TProtoBackground on another type", MakeStreamRec<TProtoBackground>(601),
         RegisterProtoBackground},
    };
    for (const Case& c : cases) {
        EXPECT_EXIT(RegisterAgainst(c.conflicting, c.reg), ::testing::ExitedWithCode(3), "")
            << c.what;
    }
    // The same registration twice is no conflict.
    RegisterProtoDialog();
    EXPECT_NO_THROW(RegisterProtoDialog());
    EXPECT_NO_THROW(RegisterProtoBackground());
    EXPECT_NO_THROW(RegisterProtoBackground());
}

}  // namespace
