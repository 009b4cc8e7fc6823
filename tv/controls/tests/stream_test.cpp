// Load and Store of the controls: byte layouts, a dialog round trip with
// label links in both directions, and damaged streams.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "script_app.h"
#include "tv/button.h"
#include "tv/check_boxes.h"
#include "tv/control_types.h"
#include "tv/dialog.h"
#include "tv/file_streams.h"
#include "tv/label.h"
#include "tv/radio_buttons.h"
#include "tv/stream_rec.h"
#include "tv/view_types.h"

namespace {

// Bytes of the view fields every control writes first.
constexpr size_t viewFieldBytes = 22;

// Calls Store directly instead of Put, so no object type word comes before the view fields. A
// stream shorter than those fields gives an empty vector, which fails the caller's comparison
// instead of moving an iterator past the end.
std::vector<uint8_t> StoredAfterViewFields(TView& v) {
    TMemoryStream s;
    v.Store(s);
    EXPECT_EQ(s.Status, stOk);
    const std::vector<uint8_t>& d = s.Data();
    return d.size() < viewFieldBytes ? std::vector<uint8_t>{}
                                     : std::vector<uint8_t>(d.begin() + viewFieldBytes, d.end());
}

// Registration is done once for the suite, because the table of stream types is shared by its
// tests. The application is built anew for each test and provides the desktop that Drawn inserts
// into.
class ControlStreams : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterViews();
        RegisterControls();
        RegisterControls();  // a second call changes nothing
    }
    TScriptApp App;
};

TEST_F(ControlStreams, RegisteredUnderTheStandardObjectTypes) {
    struct Case {
        uint16_t type;
        const std::type_info& cls;
    } cases[] = {{12, typeid(TButton)},     {13, typeid(TCluster)},    {14, typeid(TRadioButtons)},
                 {15, typeid(TCheckBoxes)}, {17, typeid(TStaticText)}, {18, typeid(TLabel)}};
    for (const Case& c : cases) {
        const TStreamRec* rec = FindStreamRec(c.type);
        // Stops the test here on a missing type, as the next line reads through the pointer.
        ASSERT_NE(rec, nullptr) << c.type;
        EXPECT_EQ(*rec->Type, c.cls) << c.type;
    }
}

// Words are stored low byte first and strings behind a length byte that counts the tildes too:
// "O~K~" has length 4, and command 0x1234 becomes 0x34, 0x12. A button's last two bytes are its
// flags, here 0x05 for the two combined, and whether it is the default.
TEST_F(ControlStreams, FieldsAfterTheViewInTheirOrder) {
    TButton ok(TRect(0, 0, 10, 2), "O~K~", cmOK, bfDefault | bfBroadcast);
    EXPECT_EQ(StoredAfterViewFields(ok),
              (std::vector<uint8_t>{4, 'O', '~', 'K', '~', cmOK, 0, 0x05, 1}));
    TButton untitled(TRect(0, 0, 4, 2), "", 0x1234, bfNormal);
    EXPECT_EQ(StoredAfterViewFields(untitled), (std::vector<uint8_t>{0, 0x34, 0x12, 0, 0}));

    TStaticText text(TRect(0, 0, 10, 1), "\x03Hi");
    EXPECT_EQ(StoredAfterViewFields(text), (std::vector<uint8_t>{3, 3, 'H', 'i'}));
    TStaticText none(TRect(0, 0, 10, 1), "");
    EXPECT_EQ(StoredAfterViewFields(none), (std::vector<uint8_t>{0}));
    // Outside a group's Store there is no position to give: the link is 0.
    TLabel label(TRect(0, 0, 5, 1), "~N~", &text);
    EXPECT_EQ(StoredAfterViewFields(label), (std::vector<uint8_t>{3, '~', 'N', '~', 0, 0}));

    TCheckBoxes boxes(TRect(0, 0, 10, 2), {"a", "bc"});
    // The two bytes differ, so a swapped byte order would show.
    boxes.Value = 0x0102;
    boxes.Sel = 1;
    EXPECT_EQ(StoredAfterViewFields(boxes),
              (std::vector<uint8_t>{0x02, 0x01, 1, 0,           // Value, Sel
                                    2, 0, 2, 0, 0, 0,           // count, limit, delta
                                    1, 'a', 2, 'b', 'c', 0}));  // items, duplicates
}

// Screen rows of a dialog drawn on the desktop.
std::vector<std::string> Drawn(TDialog* d) {
    TProgram::DeskTop->Insert(d);
    std::vector<std::string> rows;
    for (int y = 0; y < d->Size.Y; ++y) {
        TPoint p = d->MakeGlobal({0, int16_t(y)});
        rows.push_back(TScriptApp::Row(p.Y, p.X, d->Size.X));
    }
    // Delete takes the dialog out of the desktop without freeing it; the round trip stores and
    // reads the same dialog afterwards.
    TProgram::DeskTop->Delete(d);
    return rows;
}

// The dialog owns the controls once they are inserted, so a test deletes Dialog alone and the
// other pointers die with it.
struct Sample {
    TDialog* Dialog;
    TButton* Button;
    TCheckBoxes* Boxes;
    TRadioButtons* Radios;
    TLabel* Before;  // inserted before its link: behind it
    TLabel* After;   // inserted after its link: in front of it
};

// Each insert goes in front of the earlier ones, and positions count from 1 at the front. The
// untitled button is therefore 1, Button 2, After 3, Boxes 4, the static text 5, Radios 6 and
// Before 7. Reading in that order, After at 3 names a view not yet read and Before at 7 one that
// is, so both directions of link are covered.
Sample MakeSample() {
    Sample s{};
    s.Dialog = new TDialog(TRect(0, 0, 50, 14), "Sample");
    // Created ahead of the label that points to it, although the label is inserted first.
    s.Radios = new TRadioButtons(TRect(3, 8, 20, 10), {"~L~eft", "~R~ight"});
    s.Before = new TLabel(TRect(2, 7, 12, 8), "~S~ide", s.Radios);
    s.Dialog->Insert(s.Before);
    s.Dialog->Insert(s.Radios);
    s.Dialog->Insert(new TStaticText(TRect(2, 1, 20, 3),
                                     "\x03"
                                     "A centred text that wraps"));
    s.Boxes = new TCheckBoxes(TRect(3, 4, 30, 6), {"~O~ne", "~T~wo", "T~h~ree"});
    s.Dialog->Insert(s.Boxes);
    s.After = new TLabel(TRect(2, 3, 12, 4), "~C~hoices", s.Boxes);
    s.Dialog->Insert(s.After);
    s.Button = new TButton(TRect(35, 10, 45, 12), "O~K~", cmOK, bfDefault);
    s.Dialog->Insert(s.Button);
    // Bits 0 and 2 are set, and Sel is not 0, so fields left at zero by a load would be noticed.
    s.Boxes->Value = 0x0005;
    s.Boxes->Sel = 2;
    s.Radios->Value = 1;
    s.Radios->Sel = 1;
    s.Dialog->Insert(new TButton(TRect(22, 10, 32, 12), "", cmCancel, bfNormal));
    return s;
}

TEST_F(ControlStreams, DialogRoundTripKeepsFieldsLinksAndLook) {
    Sample s = MakeSample();
    // Drawn before storing, to be compared with the picture of the loaded dialog.
    std::vector<std::string> before = Drawn(s.Dialog);
    TMemoryStream out;
    out.Put(s.Dialog);
    ASSERT_EQ(out.Status, stOk);
    TMemoryStream in(out.Data().data(), out.Data().size());
    auto* d = in.GetAs<TDialog>();
    ASSERT_EQ(in.Status, stOk);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Count(), s.Dialog->Count());
    // Finds the loaded counterpart of a control by its position, which relies on the equal counts
    // checked just above.
    auto loaded = [&](TView* original) { return d->At(s.Dialog->IndexOf(original)); };

    auto* button = dynamic_cast<TButton*>(loaded(s.Button));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Title, "O~K~");
    EXPECT_EQ(button->Command, cmOK);
    EXPECT_EQ(button->Flags, bfDefault);
    EXPECT_TRUE(button->AmDefault);
    auto* boxes = dynamic_cast<TCheckBoxes*>(loaded(s.Boxes));
    ASSERT_NE(boxes, nullptr);
    EXPECT_EQ(boxes->Value, 0x0005);
    EXPECT_EQ(boxes->Sel, 2);
    ASSERT_EQ(boxes->ItemCount(), 3);
    EXPECT_EQ(boxes->ItemText(2), "T~h~ree");
    auto* radios = dynamic_cast<TRadioButtons*>(loaded(s.Radios));
    ASSERT_NE(radios, nullptr);
    EXPECT_EQ(radios->Value, 1);
    auto* after = dynamic_cast<TLabel*>(loaded(s.After));
    auto* behind = dynamic_cast<TLabel*>(loaded(s.Before));
    ASSERT_NE(after, nullptr);
    ASSERT_NE(behind, nullptr);
    EXPECT_EQ(after->Link, boxes);    // a reference to a view further back
    EXPECT_EQ(behind->Link, radios);  // a reference to a view already read
    EXPECT_EQ(after->Text, "~C~hoices");
    auto* untitled = dynamic_cast<TButton*>(d->At(1));
    ASSERT_NE(untitled, nullptr);
    EXPECT_EQ(untitled->Title, "");

    // Comparing the pictures also covers the static text, whose fields are not checked one by one.
    EXPECT_EQ(Drawn(d), before);
    // The loaded dialog works: the label's shortcut focuses its loaded link.
    TProgram::DeskTop->Insert(d);
    // Moves the focus to the button first, so that the shortcut has to bring it to the check
    // boxes.
    button->Select();
    TEvent e;
    e.What = evKeyDown;
    e.KeyCode = kbAltC;
    d->HandleEvent(e);
    EXPECT_TRUE(boxes->GetState(sfFocused));
    EXPECT_TRUE(after->Light);
    // Drawn left the original without an owner, so it is deleted here; the loaded dialog is still
    // in the desktop.
    delete s.Dialog;
}

// The state is worked out on loading, whatever was stored. The first stream is written while the
// command is enabled and read while it is disabled; the second is the reverse. Each loaded button
// must match the command set at the time of reading.
TEST_F(ControlStreams, DisabledStateFollowsTheCommandSetOfTheReadingProgram) {
    constexpr uint16_t cmSwitch = 200;
    TButton b(TRect(0, 0, 10, 2), "Go", cmSwitch, bfNormal);
    TMemoryStream out;
    out.Put(&b);
    TView::DisableCommand(cmSwitch);
    TMemoryStream in1(out.Data().data(), out.Data().size());
    auto* off = in1.GetAs<TButton>();
    ASSERT_NE(off, nullptr);
    EXPECT_TRUE(off->GetState(sfDisabled));
    TMemoryStream stored;
    stored.Put(off);  // stored while disabled
    TView::EnableCommand(cmSwitch);
    TMemoryStream in2(stored.Data().data(), stored.Data().size());
    auto* on = in2.GetAs<TButton>();
    ASSERT_NE(on, nullptr);
    EXPECT_FALSE(on->GetState(sfDisabled));
    delete off;
    delete on;
}

TEST_F(ControlStreams, EveryTruncationFailsCleanly) {
    Sample s = MakeSample();
    TMemoryStream out;
    out.Put(s.Dialog);
    const std::vector<uint8_t>& full = out.Data();
    // Tries each shorter length, from the empty stream up to one byte less than the whole.
    for (size_t n = 0; n < full.size(); ++n) {
        TMemoryStream in(full.data(), n);
        TObject* obj = in.Get();
        EXPECT_EQ(obj, nullptr) << n;
        EXPECT_NE(in.Status, stOk) << n;
        // Does nothing for the expected null, and frees the object if a load wrongly succeeds.
        delete obj;
    }
    delete s.Dialog;
}

// A stream of one control: its object type, the view fields, then tail.
std::vector<uint8_t> ControlStream(uint16_t type, const std::vector<uint8_t>& tail) {
    TView v(TRect(0, 0, 10, 2));
    TMemoryStream s;
    // The type word is written by hand, because Put would write the type of the plain view and not
    // that of the control under test.
    s.WriteWord(type);
    v.Store(s);
    std::vector<uint8_t> bytes = s.Data();
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

// The first stream has Value 1, Sel 99 and a single item "a": loading succeeds, Sel becomes 0 and
// Value stays 1. The cases after it must fail instead, with no object and an error status.
TEST_F(ControlStreams, DamagedFieldsAreCheckedOrRepaired) {
    // A Sel outside the items is set to the first item.
    std::vector<uint8_t> farSel =
        ControlStream(otCheckBoxes, {1, 0, 99, 0, 1, 0, 1, 0, 0, 0, 1, 'a', 0});
    TMemoryStream in(farSel.data(), farSel.size());
    auto* boxes = in.GetAs<TCheckBoxes>();
    ASSERT_NE(boxes, nullptr);
    EXPECT_EQ(boxes->Sel, 0);
    EXPECT_EQ(boxes->Value, 1);
    delete boxes;

    // The counts are signed words: 0xFF, 0x7F is 32767 items with two bytes left to read, and
    // 0xFF, 0xFF is -1. The text cases give a length byte larger than what follows, such as 200
    // before a single character.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"an item count the stream cannot hold",
         ControlStream(otRadioButtons, {0, 0, 0, 0, 0xFF, 0x7F, 0, 0, 0, 0, 1, 'a'})},
        {"a negative item count", ControlStream(otCluster, {0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0})},
        {"an item text longer than the stream",
         ControlStream(otCheckBoxes, {0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 200, 'a'})},
        {"a title longer than the stream", ControlStream(otButton, {50, 'O', 'K'})},
        {"a label's text cut short", ControlStream(otLabel, {5, 'a'})},
    };
    for (const Case& c : cases) {
        TMemoryStream bad(c.bytes.data(), c.bytes.size());
        TObject* obj = bad.Get();
        EXPECT_EQ(obj, nullptr) << c.name;
        EXPECT_NE(bad.Status, stOk) << c.name;
        delete obj;
    }
}

TEST_F(ControlStreams, LabelLinkPastTheGroupIsAnError) {
    auto* d = new TDialog(TRect(0, 0, 30, 10), "L");
    auto* target = new TCheckBoxes(TRect(2, 2, 20, 3), {"x"});
    d->Insert(target);
    // Inserted last, so the label is at position 1 and pushes the check boxes to 2.
    d->Insert(new TLabel(TRect(2, 1, 10, 2), "~X~", target));
    TMemoryStream out;
    out.Put(d);
    delete d;
    std::vector<uint8_t> bytes = out.Data();
    // Find the label's link word (the position of the check boxes, 2) right
    // after its text "~X~" and point it past the dialog's subviews.
    const std::vector<uint8_t> pattern = {3, '~', 'X', '~', 2, 0};
    auto it = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    // The search must have succeeded before the iterator is written through.
    ASSERT_NE(it, bytes.end());
    // Offsets 0 to 3 are the length byte and "~X~", so 4 is the low byte of the link; with the
    // high byte 0 the link becomes position 40, far more than the dialog has.
    it[4] = 40;
    TMemoryStream in(bytes.data(), bytes.size());
    TObject* obj = in.Get();
    EXPECT_EQ(obj, nullptr);
    EXPECT_NE(in.Status, stOk);
    delete obj;
}

}  // namespace
