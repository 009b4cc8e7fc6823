// Property dialogs built from their tables: what the builder makes of each
// kind of row, and the check of a table against its record.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

#include "kestrel/num_input_line.h"
#include "kestrel/prop_dialog_builder.h"
#include "kestrel/prop_fields.h"
#include "tv/button.h"
#include "tv/check_boxes.h"
#include "tv/dialog.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/radio_buttons.h"
#include "tv/static_text.h"

namespace {

#pragma pack(push, 1)
// Packed, so the fields follow each other without padding: Name takes bytes 0 to 24, Width 25 to
// 28 and Flags 29 to 30, 31 bytes in all. The expected fault texts below rely on these offsets.
struct TSampleProps {
    TShortName Name;
    TPropNumber Width;
    TCheckSet Flags;
};
#pragma pack(pop)

// Returns a new table on each call, so a test can damage its own copy. Rows 1, 3 and 4 carry data,
// in the order of the fields in TSampleProps; the others name no field. Row 5 yields a view only
// if exactly the four views before it are handed over.
TPropDialogTable Sample() {
    return {
        "Sample",
        TRect(0, 0, 40, 16),
        {
            /* 1 */ InputLineRow(TRect(2, 2, 30, 3), 24, 14, offsetof(TSampleProps, Name)),
            /* 2 */ LabelRow(TRect(2, 1, 10, 2), "~N~ame", 1),
            /* 3 */ NumInputRow(TRect(2, 4, 30, 5), 1, 80, 19, offsetof(TSampleProps, Width)),
            /* 4 */
            CheckBoxesRow(TRect(2, 6, 30, 8), {"~A~", "~B~"}, 33, offsetof(TSampleProps, Flags)),
            /* 5 */
            ViewRow(
                TRect(31, 2, 34, 3),
                [](const TRect& r, const std::vector<TView*>& rows) -> TView* {
                    // Tied to the rows before it, as a combo box is.
                    return rows.size() == 4 ? new TStaticText(r, "v") : nullptr;
                },
                0),
            /* 6 */ ButtonRow(TRect(2, 12, 12, 14), "Cancel", cmCancel, bfNormal),
            /* 7 */ ButtonRow(TRect(20, 12, 30, 14), "O~k~", cmOK, bfDefault),
        }};
}

// The dialog's views in insertion order (the frame, inserted first, left out).
std::vector<TView*> Inserted(TDialog& d) {
    std::vector<TView*> views;
    // Last is the view furthest back and each insertion goes in front of the earlier ones, so
    // walking forward from it gives the insertion order.
    for (TView* v = d.Last; v != nullptr; v = v->PrevView())
        if (v != d.Frame)
            views.push_back(v);
    return views;
}

TEST(PropDialogBuilder, BuildsEveryRowInOrderWithItsSettings) {
    std::unique_ptr<TDialog> d(BuildPropertyDialog(Sample()));
    EXPECT_EQ(d->Title, "Add/Edit Sample");
    EXPECT_EQ(d->GetBounds(), TRect(0, 0, 40, 16));
    std::vector<TView*> v = Inserted(*d);
    // Must hold before the indexing below. Row numbers start at 1 and this vector at 0, so row 1
    // is v[0].
    ASSERT_EQ(v.size(), 7u);
    auto* name = dynamic_cast<TInputLine*>(v[0]);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->MaxLen, 24);
    EXPECT_EQ(name->HelpCtx, 14);
    auto* label = dynamic_cast<TLabel*>(v[1]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Link, name) << "linked to row 1";
    auto* width = dynamic_cast<TNumInputLine*>(v[2]);
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->Min, 1);
    EXPECT_EQ(width->Max, 80);
    EXPECT_NE(dynamic_cast<TCheckBoxes*>(v[3]), nullptr);
    EXPECT_NE(dynamic_cast<TStaticText*>(v[4]), nullptr) << "made from the rows before it";
    auto* ok = dynamic_cast<TButton*>(v[6]);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->Command, cmOK);
    // Masked, so that other flag bits on the button would not fail the test.
    EXPECT_EQ(ok->Flags & bfDefault, bfDefault);
    EXPECT_EQ(d->Current, name) << "the first field has the focus";
    // An empty string means that the data rows fill the record exactly.
    EXPECT_EQ(RecordLayoutFault(Sample(), sizeof(TSampleProps)), "");
}

TEST(PropDialogBuilder, ARecordLayoutFaultIsNamed) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas capture nothing. They index Rows from
        // 0 while the messages count from 1: damaging Rows[2] is reported as row 3, whose data
        // starts at 25 because the name before it fills 25 bytes.
        void (*damage)(TPropDialogTable&);
        size_t recordSize;
        const char* fault;
    } cases[] = {
        {"record larger than the rows", [](TPropDialogTable&) {}, sizeof(TSampleProps) + 1,
         "the rows fill 31 bytes of a record of 32"},
        {"a field at the wrong offset", [](TPropDialogTable& t) { t.Rows[2].Field = 26; },
         sizeof(TSampleProps), "row 3 fills offset 25, not its field at 26"},
        {"data without a field", [](TPropDialogTable& t) { t.Rows[3].Field = noField; },
         sizeof(TSampleProps), "row 4 carries data but names no field"},
        {"a field without data", [](TPropDialogTable& t) { t.Rows[1].Field = 25; },
         sizeof(TSampleProps), "row 2 names a field but carries no data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so one case's damage cannot reach the next.
        TPropDialogTable t = Sample();
        c.damage(t);
        EXPECT_EQ(RecordLayoutFault(t, c.recordSize), c.fault);
    }
}

}  // namespace
