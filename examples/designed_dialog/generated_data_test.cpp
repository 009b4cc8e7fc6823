// Generated source compiled against the framework itself: the golden files
// the source writer's tests hold make their dialogs, and each dataRec has the
// size of its dialog's data record and takes its GetData without a byte
// written past its end.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>

#include <tv/generated_dialog.h>

namespace generated {
namespace button_line_label {
GENERATED_DIALOG_NAMES
#include <every_kind.src>
}  // namespace button_line_label
namespace clusters_and_list {
GENERATED_DIALOG_NAMES
#include <kinds_design.src>
}  // namespace clusters_and_list
}  // namespace generated

namespace {

// A record followed by guard bytes that GetData must leave alone.
template <typename TRec>
struct TGuarded {
    TGuarded() { std::memset(this, 0xAA, sizeof *this); }
    bool GuardIntact() const {
        for (unsigned char b : Guard)
            if (b != 0xAA)
                return false;
        return true;
    }
    TRec Rec;
    unsigned char Guard[16];
};

}  // namespace

TEST(GeneratedDialog, AnInputLinesMemberHoldsItsLengthByteAndEveryCharacter) {
    using namespace generated::button_line_label;
    std::unique_ptr<::TDialog> dlg(makeDialog());
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->DataSize(), sizeof(dataRec));

    // As many characters as the member has room for after its length byte:
    // the 30 the line takes, all of which come back.
    dataRec full;
    const size_t room = sizeof full.Name - 1;
    full.Name[0] = char(room);
    std::memset(full.Name + 1, 'x', room);
    dlg->SetData(&full);
    TGuarded<dataRec> out;
    dlg->GetData(&out.Rec);
    EXPECT_TRUE(out.GuardIntact());
    EXPECT_EQ(std::memcmp(&out.Rec, &full, sizeof full), 0);
    EXPECT_EQ(room, 30u);
}

TEST(GeneratedDialog, ClusterValuesAndTheListBoxRecordFillTheirMembers) {
    using namespace generated::clusters_and_list;
    std::unique_ptr<::TDialog> dlg(makeDialog());
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->DataSize(), sizeof(dataRec));

    TGuarded<dataRec> out;
    dlg->GetData(&out.Rec);
    EXPECT_TRUE(out.GuardIntact());
    EXPECT_EQ(out.Rec.Field1, 5);  // the values the generated code sets
    EXPECT_EQ(out.Rec.Field2, 1);
    // The packed record holds the list box's record unaligned: read
    // it by copying, as a program must.
    TListBoxRec list;
    std::memcpy(&list, reinterpret_cast<const char*>(&out.Rec) + offsetof(dataRec, Field3),
                sizeof list);
    EXPECT_EQ(list.Items, nullptr);
    EXPECT_EQ(list.Selection, 0);
}
