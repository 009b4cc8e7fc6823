// Property dialogs built from their tables: what the builder makes of each
// kind of row, and the check of a table against its record.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

#include "kestrel/combo_box.h"
#include "kestrel/help_contexts.h"
#include "kestrel/num_input_line.h"
#include "kestrel/prop_dialog_builder.h"
#include "kestrel/prop_field_list.h"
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
// Packed, so the fields follow each other without gaps: Name takes 25 bytes, Width starts at
// offset 25 and the whole record is 31 bytes. The fault texts expected further down quote these
// numbers, so a change to a member's type or order must be carried over there.
struct TSampleProps {
    TShortName Name;
    TPropNumber Width;
    TCheckSet Flags;
};
#pragma pack(pop)

// The name is the key that f["..."] looks up, and the format decides which row functions accept
// the field. An entry without a count is a single value, so only index 0 is valid for it.
const TPropField sampleFields[] = {
    {"Name", offsetof(TSampleProps, Name), TPropFormat::ShortName},
    {"Width", offsetof(TSampleProps, Width), TPropFormat::Number},
    {"Flags", offsetof(TSampleProps, Flags), TPropFormat::CheckSet},
};

// Rows are numbered from 1 in links and fault texts, hence the numbers beside them: the label's
// last argument, 1, means the input line above it. The data rows 1, 3 and 4 stand in the order of
// the record's fields, while the label, the static text and the buttons carry no data. Moving or
// inserting a row shifts the indices used in the tests below.
TPropDialogTable Sample() {
    const TNamedFields f{sampleFields};
    return {"Sample",
            TRect(0, 0, 40, 16),
            {
                /* 1 */ InputLineRow(TRect(2, 2, 30, 3), 14, f["Name"]),
                /* 2 */ LabelRow(TRect(2, 1, 10, 2), "~N~ame", 1),
                /* 3 */ NumInputRow(TRect(2, 4, 30, 5), 1, 80, 19, f["Width"]),
                /* 4 */ CheckBoxesRow(TRect(2, 6, 30, 8), {"~A~", "~B~"}, 33, f["Flags"]),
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
    // Last is the rearmost view and each insertion goes in front of the others, so walking with
    // PrevView from there meets the views from the oldest to the newest and ends with nil after
    // the frontmost.
    for (TView* v = d.Last; v != nullptr; v = v->PrevView())
        if (v != d.Frame)
            views.push_back(v);
    return views;
}

TEST(PropDialogBuilder, BuildsEveryRowInOrderWithItsSettings) {
    // The dialog owns its views, so the pointers collected from it are valid only while d lives.
    std::unique_ptr<TDialog> d(BuildPropertyDialog(Sample()));
    EXPECT_EQ(d->Title, "Add/Edit Sample");
    EXPECT_EQ(d->GetBounds(), TRect(0, 0, 40, 16));
    std::vector<TView*> v = Inserted(*d);
    // An assertion that stops the test, because the lines below index v up to 6.
    ASSERT_EQ(v.size(), 7u);
    auto* name = dynamic_cast<TInputLine*>(v[0]);
    ASSERT_NE(name, nullptr);
    // The row was given no length: 24 comes from the field's short-name format.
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
    // Masked, so that other flag bits on the button would not matter here.
    EXPECT_EQ(ok->Flags & bfDefault, bfDefault);
    EXPECT_EQ(d->Current, name) << "the first field has the focus";
    // An empty text means no fault: the data rows fill the 31 bytes exactly, and the rows without
    // data are passed over.
    EXPECT_EQ(RecordLayoutFault(Sample(), sizeof(TSampleProps)), "");
}

TEST(PropDialogBuilder, ARecordLayoutFaultIsNamed) {
    struct Case {
        const char* name;
        // Changes one thing in a sound table. Rows is indexed from 0 but the fault counts from 1,
        // so damage to Rows[2] is reported as row 3. The first case leaves the table alone and
        // only claims a record one byte too large, 32 against the 31 filled.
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
        // A fresh table for each case, so that no damage carries over into the next.
        TPropDialogTable t = Sample();
        c.damage(t);
        EXPECT_EQ(RecordLayoutFault(t, c.recordSize), c.fault);
    }
}

TEST(PropDialogBuilder, ARowTakesItsPlaceAndSizeFromItsField) {
#pragma pack(push, 1)
    struct TArrayProps {
        TLongText Text;
        TShortName Items[3];
    };
#pragma pack(pop)
    const TPropField fields[] = {
        {"Text", offsetof(TArrayProps, Text), TPropFormat::LongText},
        {"Items", offsetof(TArrayProps, Items), TPropFormat::ShortName, 3},
    };
    const TNamedFields f{fields};
    TPropRow text = InputLineRow(TRect(0, 0, 9, 1), 0, f["Text"]);
    EXPECT_EQ(text.Max, 255);
    EXPECT_EQ(text.Field, 0);
    // The index counts from 0, so 2 is the last of the three items. Its offset is that of the
    // array plus two whole elements, 2 * 25 = 50 bytes further on.
    TPropRow last = InputLineRow(TRect(0, 1, 9, 2), 0, f["Items"], 2);
    EXPECT_EQ(last.Max, 24);
    EXPECT_EQ(last.Field, std::ptrdiff_t(offsetof(TArrayProps, Items) + 2 * sizeof(TShortName)));
}

// The mismatch is thrown while the row is being made, before any dialog exists. Name has no count,
// so even index 1 lies beyond it.
TEST(PropDialogBuilder, AFieldTheRowCannotCarryIsAFaultOfTheTable) {
    const TNamedFields f{sampleFields};
    const TRect r(0, 0, 9, 1);
    EXPECT_THROW(f["Height"], std::logic_error) << "a name not in the list";
    EXPECT_THROW(InputLineRow(r, 0, f["Width"]), std::logic_error) << "a number as a text";
    EXPECT_THROW(InputLineRow(r, 0, f["Name"], 1), std::logic_error) << "beyond the array";
    EXPECT_THROW(NumInputRow(r, 0, 9, 0, f["Name"]), std::logic_error);
    EXPECT_THROW(CheckBoxesRow(r, {"a"}, 0, f["Width"]), std::logic_error);
    EXPECT_THROW(RadioButtonsRow(r, {"a"}, 0, f["Flags"]), std::logic_error) << "a set, no choice";
}

TEST(PropDialogBuilder, TheHelpContextRowsAreLinkedWhereverTheyStart) {
#pragma pack(push, 1)
    // Width comes first so that the help-context fields start neither at offset 0 nor in row 1;
    // links or offsets counted from the start of the table would then show up as wrong.
    struct THelpProps {
        TPropNumber Width;
        TShortName HelpContext;
        TPropNumber HelpContextValue;
    };
#pragma pack(pop)
    const TPropField fields[] = {
        {"Width", offsetof(THelpProps, Width), TPropFormat::Number},
        {"HelpContext", offsetof(THelpProps, HelpContext), TPropFormat::ShortName},
        {"HelpContextValue", offsetof(THelpProps, HelpContextValue), TPropFormat::Number},
    };
    TPropDialogTable t{"Help",
                       TRect(0, 0, 50, 12),
                       {NumInputRow(TRect(2, 2, 9, 3), 0, 9, 0, TNamedFields{fields}["Width"])}};
    AppendHelpContextRows(t.Rows,
                          {TRect(2, 5, 26, 6), TRect(2, 4, 15, 5), TRect(27, 5, 34, 6),
                           TRect(27, 4, 34, 5), TRect(34, 5, 37, 6), "~V~alue"},
                          fields);
    ASSERT_EQ(t.Rows.size(), 6u);
    EXPECT_EQ(RecordLayoutFault(t, sizeof(THelpProps)), "");
    std::unique_ptr<TDialog> d(BuildPropertyDialog(t));
    std::vector<TView*> v = Inserted(*d);
    ASSERT_EQ(v.size(), 6u);
    auto* name = dynamic_cast<TInputLine*>(v[1]);
    auto* value = dynamic_cast<TNumInputLine*>(v[3]);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(name->HelpCtx, hcHelpContext);
    EXPECT_EQ(value->HelpCtx, hcHelpContext);
    EXPECT_EQ(value->Min, 0);
    // The full range of an unsigned 16-bit number.
    EXPECT_EQ(value->Max, 65535);
    auto* nameLabel = dynamic_cast<TLabel*>(v[2]);
    auto* valueLabel = dynamic_cast<TLabel*>(v[4]);
    ASSERT_NE(nameLabel, nullptr);
    ASSERT_NE(valueLabel, nullptr);
    EXPECT_EQ(nameLabel->Text, "~H~elp context");
    // Compared by address: a link that ignored the row already in the table would lead to another
    // view, such as the Width line.
    EXPECT_EQ(nameLabel->Link, name);
    EXPECT_EQ(valueLabel->Text, "~V~alue");
    EXPECT_EQ(valueLabel->Link, value);
    auto* combo = dynamic_cast<TComboBox*>(v[5]);
    ASSERT_NE(combo, nullptr) << "tied to the name and value lines";
}

}  // namespace
