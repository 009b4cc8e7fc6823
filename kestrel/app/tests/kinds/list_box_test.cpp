// TProtoListBox and its TProtoScrollBar: the property dialog, the right-edge
// rule at Add, the scroll bar created, moved and removed by Add and Edit and
// deleted alone, the code with the scroll-bar block first, the copies, the
// stream forms with the list as the null object and the same filler words
// after a load, and the damage a reader refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dialog_layout.h"
#include "kestrel/combo_box.h"
#include "kestrel/design_file.h"
#include "kestrel/design_interaction.h"
#include "kestrel/prop_dialog_builder.h"
#include "kestrel/proto_list_box.h"
#include "kind_entries.h"
#include "kind_test_support.h"
#include "tv/check_boxes.h"
#include "tv/file_streams.h"
#include "tv/string_collection.h"

namespace {

// Drives the list box of the form designer and the scroll bar tied to it through a fake terminal:
// commands are posted, keys and clicks pushed, and the views, the written code and the streams are
// then checked. Add posts the command and types an entry into the property dialog; Edit selects a
// box by a click and opens the same dialog on it. A box and its bar point at each other, so most
// cases check both ends of that link after an add, edit, delete or load. The order inside a step
// list matters, because each step acts on the screen that the one before it left.
class ListBoxTest : public KindTest {
protected:
    // The flag in an entry toggles the scroll-bar option instead of setting it: true ticks a fresh
    // box, but unticks a box that already has a bar.
    void Fill(const ListBoxEntry& e) { TypeListBoxEntry(term, e); }
    // The command and its keystrokes are queued in one step, so the keys reach the dialog that the
    // command opens. The result is whatever view is frontmost afterwards, and null if that is not
    // a list box. If an add is refused while an older box stands in front, the older box comes
    // back.
    TProtoListBox* Add(const ListBoxEntry& e) {
        app.RunSteps({[&] {
            app.Post(cmAddListBox);
            Fill(e);
        }});
        return dynamic_cast<TProtoListBox*>(Design().ProtoDialog()->First());
    }
    // Selects v with a click on its top left cell and edits it.
    void Edit(TView* v, const ListBoxEntry& e) {
        // Copied before the steps run. The dialog under design starts one screen row down, hence Y
        // + 1 in the click: a box at (50,7) is clicked at (50,8). The box's left edge must be on
        // the screen, so this helper cannot select a box with a negative X.
        TPoint at = v->Origin;
        app.RunSteps({
            [&] { term.Click(at.X, at.Y + 1); },
            [&] {
                // A failed ASSERT leaves only this lambda, not the whole test: F7 is then not
                // pushed, and the next step still runs and reports that the dialog is absent.
                ASSERT_TRUE(v->GetState(sfSelected));
                term.PushKey(kbF7);
            },
            [&] {
                ASSERT_TRUE(term.Contains("Add/Edit Listbox")) << term.Screen();
                Fill(e);
            },
        });
    }
    // Copies the items out as strings, so that a list can be compared after its box has changed.
    // The cast relies on the box holding a string collection.
    static std::vector<std::string> Words(const TListBox& b) {
        std::vector<std::string> w;
        auto* list = static_cast<TStringCollection*>(b.List);
        // The null test comes first in the condition, so a box without a list gives an empty
        // vector.
        for (int i = 0; list != nullptr && i < list->Count(); ++i)
            w.push_back(static_cast<const char*>(list->At(i)));
        return w;
    }
};

// Builds the dialog straight from its table, without the designer's command. For a label the last
// number is the insertion index of the control it belongs to: "~W~idth" at index 3 names 2, the
// width field. Inserting a control therefore shifts the numbers of the labels after it and the
// indexes used below.
TEST_F(KindTest, ListBoxDialogHoldsItsControlsInInsertionOrderAsTabled) {
    std::unique_ptr<TDialog> d(BuildPropertyDialog(TProtoListBox::DialogTable()));
    EXPECT_EQ(d->Title, "Add/Edit Listbox");
    EXPECT_EQ(d->GetBounds(), TRect(13, 4, 66, 19));
    ExpectLayout(*d, {
                         {typeid(TNumInputLine), TRect(14, 3, 19, 4), "", 1, 50, 0},
                         {typeid(TLabel), TRect(4, 3, 11, 4), "~H~eight", 0},
                         {typeid(TNumInputLine), TRect(14, 5, 19, 6), "", 1, 100, 0},
                         {typeid(TLabel), TRect(4, 5, 10, 6), "~W~idth", 2},
                         {typeid(TNumInputLine), TRect(14, 7, 19, 8), "", 1, 10, 0},
                         {typeid(TLabel), TRect(4, 7, 12, 8), "~C~olumns", 4},
                         {typeid(TCheckBoxes), TRect(4, 9, 19, 10), "", 0, 0, 22},
                         {typeid(TInputLine), TRect(23, 3, 49, 4), "", 24, 0, 14},
                         {typeid(TLabel), TRect(29, 2, 40, 3), "~F~ield name", 7},
                         {typeid(TInputLine), TRect(23, 6, 49, 7), "", 24, 0, 15},
                         {typeid(TLabel), TRect(29, 5, 42, 6), "~H~elp context", 9},
                         {typeid(TNumInputLine), TRect(42, 7, 49, 8), "", 0, 65535, 15},
                         {typeid(TLabel), TRect(35, 7, 42, 8), "~V~alue", 11},
                         {typeid(TComboBox), TRect(49, 6, 52, 7), "", 0},
                         {typeid(TInputLine), TRect(23, 10, 49, 11), "", 24, 0, 17},
                         {typeid(TLabel), TRect(29, 9, 42, 10), "C~l~ass Name", 14},
                         {typeid(TButton), TRect(5, 12, 15, 14), "Cancel", cmCancel, bfNormal},
                         {typeid(TButton), TRect(40, 12, 48, 14), "O~k~", cmOK, bfDefault},
                     });
    EXPECT_EQ(d->Current, InsertionOrder(*d)[0]) << "the height has the focus";
    EXPECT_EQ(static_cast<TCluster*>(InsertionOrder(*d)[6])->ItemText(0), "~S~crollbar");
    // The combo box serves two fields at once: index 9 is the help context's text and index 11 is
    // its number. Both links have to be moved if the insertion order changes.
    auto* combo = static_cast<TComboBox*>(InsertionOrder(*d)[13]);
    EXPECT_EQ(combo->Link, InsertionOrder(*d)[9]);
    EXPECT_EQ(combo->ValueLink, InsertionOrder(*d)[11]);
}

// With nothing typed, the box takes the dialog's defaults: 20 wide, 6 high and one column. The
// limit of 12 words is twice its six rows.
TEST_F(ListBoxTest, AddWithTheDefaultsGivesAFilledBoxAtItsStart) {
    TProtoListBox* b = Add({});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetBounds(), TRect(50, 7, 70, 13));
    EXPECT_EQ(b->NumCols, 1);
    EXPECT_EQ(b->VScrollBar, nullptr);
    EXPECT_TRUE(Design().DesignModified());
    EXPECT_EQ(b->Props.FieldName.Get(), "Field1");
    EXPECT_EQ(b->Props.ClassName.Get(), "TListBox");
    std::vector<std::string> words = Words(*b);
    EXPECT_FALSE(words.empty());
    EXPECT_LE(words.size(), 12u);
    EXPECT_TRUE(std::is_sorted(words.begin(), words.end()));
    // Items are drawn one cell in.
    EXPECT_EQ(RowAt(term, 8, 51, int(words[0].size())), words[0]) << term.Screen();
}

// At its usual start of 50 a box 40 wide would end at 90, beyond the dialog's 80 columns. Add
// shifts it so that its right edge is 77, and 77 - 40 gives 37. The later edit to 60 keeps the
// left edge and lets the right one run out to 97.
TEST_F(ListBoxTest, AWideBoxIsMovedLeftAtAddButNotByALaterEdit) {
    TProtoListBox* b = Add({"", "40", "", false, ""});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetBounds(), TRect(37, 7, 77, 13));
    Edit(b, {"", "60", "", false, ""});
    EXPECT_EQ(b->GetBounds(), TRect(37, 7, 97, 13));
    EXPECT_TRUE(b->GetState(sfSelected));
}

// A box wider than the dialog keeps the width of its record when it is
// clicked (moved onto its own place) and when the dialog shrinks and grows
// again, so the saved design still reads.
TEST_F(ListBoxTest, AWiderBoxThanTheDialogKeepsItsWidthOnAClickAndAResize) {
    TProtoListBox* b = Add({"", "100", "", false, ""});
    ASSERT_NE(b, nullptr);
    // The same right-edge rule with a width of 100: 77 - 100 = -23, so the box starts left of the
    // dialog.
    const TRect added(-23, 7, 77, 13);
    ASSERT_EQ(b->GetBounds(), added);
    // The box covers columns -23 to 76, so column 10 hits it, while its own left edge cannot be
    // clicked. The button is held over one tick of the clock, since a drag onto the same place is
    // what could resize the view.
    app.RunSteps({
        [&] { term.MouseDown(10, 8); },
        [&] { term.Advance(1); },
        [&] {
            EXPECT_EQ(b->GetBounds(), added) << "a held click";
            term.MouseUp(10, 8);
        },
    });
    TProtoDialog* d = Design().ProtoDialog();
    const TRect full = d->GetBounds();
    // 40 by 12 is smaller than the box's right edge of 77 and its bottom of 13, so a resize that
    // fitted subviews to their owner would show here. Growing back must not leave such a cut
    // behind.
    d->Locate(TRect(0, 0, 40, 12));
    d->Locate(full);
    EXPECT_EQ(b->GetBounds(), added) << "a smaller dialog and back";
    TMemoryStream s;
    s.Put(d);
    ASSERT_EQ(s.Status, stOk);
    TMemoryStream in(s.Data().data(), s.Data().size());
    std::unique_ptr<TProtoDialog> loaded(in.GetAs<TProtoDialog>());
    EXPECT_EQ(in.Status, stOk);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->First()->GetBounds(), added);
}

// Before a box kept its size, a click on a box wider or taller than the
// dialog cut its view to the dialog's size while its record kept the box's
// own; such designs were saved. Made here as that click left them, they read
// with the record's size; a view cut to any other size is damage.
TEST_F(ListBoxTest, ABoxCutToTheDialogByAnOldClickReadsWithItsRecordsSize) {
    TProtoDialog* d = Design().ProtoDialog();
    // The sizes in the cases below are built on 80 by 23, so the test stops if the dialog starts
    // with another size.
    ASSERT_EQ(d->Size, (TPoint{80, 23}));
    const struct {
        const char* name;
        ListBoxEntry entry;
        TPoint stored;  // the view's size in the file; the record's is the box's
        bool reads;
    } cases[] = {
        {"wider, cut to the dialog's width", {"", "100", "", false, ""}, {80, 6}, true},
        {"taller, cut to the dialog's height", {"30", "", "", false, ""}, {20, 23}, true},
        {"cut both ways", {"30", "100", "", false, ""}, {80, 23}, true},
        {"narrower than the dialog", {"", "100", "", false, ""}, {79, 6}, false},
        {"shorter than the dialog", {"30", "", "", false, ""}, {20, 22}, false},
        {"wider, but shorter than the dialog", {"30", "100", "", false, ""}, {80, 22}, false},
        {"narrower, with a record that fits", {}, {19, 6}, false},
    };
    // The boxes of earlier cases stay in the design. Each new one goes to the front, which is why
    // First() on the read dialog gives the box of the current case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TProtoListBox* b = Add(c.entry);
        ASSERT_NE(b, nullptr);
        const TRect bounds = b->GetBounds();
        // Written straight to the field, so that the view's size changes and the record stays as
        // entered. That makes the two disagree in the file. Each direction must match either the
        // record or the dialog: with a record of 100 by 30, a view of 80 by 23 reads, but 80 by 22
        // does not.
        b->Size = c.stored;
        TMemoryStream s;
        WriteDesign(s, d);
        b->Size = bounds.B - bounds.A;  // the next case cuts its own box only
        ASSERT_EQ(s.Status, stOk);
        TMemoryStream in(s.Data().data(), s.Data().size());
        TDesignRead read = ReadDesign(in);
        EXPECT_EQ(read.Result, c.reads ? TDesignReadResult::Ok : TDesignReadResult::ReadError);
        if (read.Dialog != nullptr) {
            // A design that reads comes back with the size of the record, not the stored one: the
            // first case stores 80 by 6 and must give 100 by 6 at -23.
            EXPECT_EQ(read.Dialog->First()->GetBounds(), bounds);
        }
    }
}

// The bar starts at the box's right edge, 70, is one column wide and spans the same four rows. Its
// page step is one less than the height, 3, and its maximum is the index of the last item, so both
// change with the box.
TEST_F(ListBoxTest, TheScrollBarStandsBesideTheBoxAndIsWrittenFirst) {
    TProtoListBox* b = Add({"4", "", "", true, ""});
    ASSERT_NE(b, nullptr);
    TProtoScrollBar* bar = b->ScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->ListBox, b);
    EXPECT_EQ(bar->GetBounds(), TRect(70, 7, 71, 11));
    EXPECT_EQ(DesignControls(), (std::vector<TView*>{b, bar})) << "the box in front of its bar";
    EXPECT_EQ(bar->Options, ofSelectable);
    EXPECT_EQ(bar->GrowMode, 0);
    EXPECT_TRUE(bar->EventMask & evBroadcast);
    EXPECT_EQ(bar->PgStep, 3);
    EXPECT_EQ(bar->Max, b->Range - 1) << "the bar has the list's range";
    // The box's code contains the bar's block as well. That is why the bar itself has to write an
    // empty string: otherwise the block would appear twice.
    TWrittenCode w = CodeOf(b);
    EXPECT_EQ(w.Code, ReadGolden("list_box_scroll_bar.src"));
    EXPECT_EQ(w.DataRecLines, std::vector<std::string>{"TListBoxRec Field1;     //Listbox"});
    // The bar writes nothing of its own.
    EXPECT_EQ(CodeOf(bar).Code, "");
}

// Follows one bar through a move, a removal and a new creation. The empty fields of each edit keep
// what the box had, so the size 30 by 8 from the first edit holds to the end.
TEST_F(ListBoxTest, EditMovesRemovesAndCreatesTheScrollBar) {
    TProtoListBox* b = Add({"", "", "", true, ""});
    ASSERT_NE(b, nullptr);
    TProtoScrollBar* bar = b->ScrollBar();
    ASSERT_NE(bar, nullptr);
    Edit(b, {"8", "30", "", false, ""});
    // The same object must survive an edit that only moves it; its new left edge is 50 + 30 = 80
    // and its page step 8 - 1 = 7.
    ASSERT_EQ(b->ScrollBar(), bar);
    EXPECT_EQ(bar->GetBounds(), TRect(80, 7, 81, 15)) << "moved beside the wider box";
    EXPECT_EQ(bar->PgStep, 7);

    // True toggles the ticked option off.
    Edit(b, {"", "", "", true, ""});
    EXPECT_EQ(b->VScrollBar, nullptr);
    EXPECT_EQ(b->Props.Scrollbar, 0);
    EXPECT_EQ(DesignControls(), std::vector<TView*>{b}) << "the bar is destroyed";
    TWrittenCode w = CodeOf(b);
    EXPECT_EQ(w.Code.find("TScrollBar"), std::string::npos);
    // The arguments after the rectangle are the column count and the scroll bar, here a null
    // pointer.
    EXPECT_NE(w.Code.find("(TRect(50,7,80,15), 1, 0);\r\n"), std::string::npos) << w.Code;

    // Toggled on again, the option makes a bar from the box's present bounds, not from those it
    // had when first added.
    Edit(b, {"", "", "", true, ""});
    ASSERT_NE(b->ScrollBar(), nullptr);
    EXPECT_EQ(b->ScrollBar()->GetBounds(), TRect(80, 7, 81, 15));
}

// With the byte set, an edit to 30 columns moves the box's right edge to 80 while the bar stays at
// 70, where Add put it. The byte is set on the object itself, before the edit that has to respect
// it.
TEST_F(ListBoxTest, AStoredKeepScrollBarPlaceLeavesTheBarWhereItIs) {
    TProtoListBox* b = Add({"", "", "", true, ""});
    ASSERT_NE(b, nullptr);
    b->KeepScrollBarPlace = 1;
    Edit(b, {"", "30", "", false, ""});
    ASSERT_NE(b->ScrollBar(), nullptr);
    EXPECT_EQ(b->ScrollBar()->GetBounds(), TRect(70, 7, 71, 13));
}

// The link runs both ways, so deleting the bar must also clear the box's pointer and its record. A
// stale pointer would dangle, and a stale option would bring the bar back at the next edit.
TEST_F(ListBoxTest, DeletingTheScrollBarAloneUnticksTheOption) {
    TProtoListBox* b = Add({"", "", "", true, ""});
    ASSERT_NE(b, nullptr);
    TProtoScrollBar* bar = b->ScrollBar();
    ASSERT_NE(bar, nullptr);
    bar->Select();
    app.RunSteps({[&] { app.Post(cmDeleteSelected); }});
    EXPECT_EQ(DesignControls(), std::vector<TView*>{b});
    EXPECT_EQ(b->VScrollBar, nullptr);
    EXPECT_EQ(b->Props.Scrollbar, 0);
    EXPECT_TRUE(b->GetState(sfSelected)) << "the selection goes to the list box";
    // The next dialog shows the option unticked.
    app.RunSteps({[&] { term.PushKey(kbF7); },
                  [&] {
                      // The sum is the desktop's first row 1, the dialog's top 4 and the check
                      // box's row 9; the column is the dialog's left 13 plus 4.
                      EXPECT_EQ(RowAt(term, 1 + 4 + 9, 13 + 4, 5), " [ ] ") << term.Screen();
                      term.PushKey(kbEsc);
                  }});
}

// The reverse of deleting the bar alone: the bar has no use without its box and goes with it.
TEST_F(ListBoxTest, DeletingTheListBoxRemovesBoth) {
    TProtoListBox* b = Add({"", "", "", true, ""});
    ASSERT_NE(b, nullptr);
    b->Select();
    app.RunSteps({[&] { app.Post(cmDeleteSelected); }});
    EXPECT_TRUE(DesignControls().empty());
}

// The two paths differ on purpose in what they leave behind: a refused add leaves the modified
// flag clear, a refused edit sets it, though neither changes a view.
TEST_F(ListBoxTest, LowMemoryAddsNothingAndEditChangesNothingButMarksTheDesign) {
    TProtoListBox* b = Add({"", "", "", true, ""});
    ASSERT_NE(b, nullptr);
    TProtoScrollBar* bar = b->ScrollBar();
    ASSERT_NE(bar, nullptr);
    std::vector<std::string> words = Words(*b);
    // Set after the first Add, which needs the memory check to pass. From here on both commands
    // show the message instead of the dialog.
    setenv("KESTREL_LOW_MEMORY", "1", 1);
    // Add has just set the flag; clearing it lets the checks below see what the refused commands
    // do to it.
    Design().SetDesignModified(false);
    const char* message = "Insufficient memory for this";
    app.RunSteps({[&] { app.Post(cmAddListBox); },
                  [&] {
                      EXPECT_TRUE(term.Contains(message)) << term.Screen();
                      term.PushKey(kbEnter);
                  }});
    EXPECT_EQ(DesignControls(), (std::vector<TView*>{b, bar})) << "no box and no bar added";
    EXPECT_FALSE(Design().DesignModified());
    app.RunSteps({[&] { b->Select(); }, [&] { term.PushKey(kbF7); },
                  [&] {
                      EXPECT_TRUE(term.Contains(message));
                      term.PushKey(kbEnter);
                  }});
    EXPECT_EQ(b->ScrollBar(), bar);
    EXPECT_EQ(Words(*b), words) << "no new words";
    EXPECT_TRUE(Design().DesignModified());
}

// The name has the full 24 characters. The whole line would be 12 for the type and a space, 24 for
// the name, 6 for the semicolon and spaces and 9 for the comment: 51. One character, the final x,
// is cut.
TEST_F(ListBoxTest, TheMemberLineIsCutToFiftyCharacters) {
    TProtoListBox* b = Add({"", "", "", false, "abcdefghijklmnopqrstuvwx"});
    ASSERT_NE(b, nullptr);
    TWrittenCode w = CodeOf(b);
    ASSERT_EQ(w.DataRecLines.size(), 1u);
    EXPECT_EQ(w.DataRecLines[0], "TListBoxRec abcdefghijklmnopqrstuvwx;     //Listbo");
    EXPECT_EQ(w.DataRecLines[0].size(), 50u);
}

// Four rows by three columns are 12 cells, and the limit of 24 words is again twice that. A word
// may have at most 20 / 3 + 1 = 7 characters, with the division rounded down.
TEST_F(ListBoxTest, FillerWordsForThreeColumnsOfHeightFour) {
    TProtoListBox* b = Add({"4", "20", "3", false, ""});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->NumCols, 3);
    std::vector<std::string> words = Words(*b);
    EXPECT_GE(words.size(), 1u);
    EXPECT_LE(words.size(), 24u);
    for (const std::string& w : words) {
        EXPECT_GE(w.size(), 2u) << w;
        EXPECT_LE(w.size(), size_t(20 / 3 + 1)) << w;
    }
    // Equal words stand next to each other in a sorted list, so comparing neighbours finds any
    // duplicate.
    EXPECT_TRUE(std::adjacent_find(words.begin(), words.end()) == words.end()) << "no duplicates";
}

// A copy is asked for by broadcast, and the view named in the message answers. The box answers
// with a plain box and keeps the bar's copy until cmCopyAttached collects it; the bar stays
// silent, or the result would hold two bars.
TEST_F(ListBoxTest, TheCopiesAreAPlainListBoxAndItsScrollBarOnce) {
    TProtoListBox* b = Add({"", "", "2", true, ""});
    ASSERT_NE(b, nullptr);
    TProtoDialog* d = Design().ProtoDialog();
    std::unique_ptr<TView> copy(static_cast<TView*>(Message(d, evBroadcast, cmMakeCopy, b)));
    ASSERT_NE(copy, nullptr);
    // Compares the exact type, since a cast to TListBox would accept the designer's own class too.
    ASSERT_EQ(typeid(*copy), typeid(TListBox));
    auto& plain = static_cast<TListBox&>(*copy);
    EXPECT_EQ(plain.GetBounds(), b->GetBounds());
    EXPECT_EQ(plain.NumCols, 2);
    // The filler words belong to the designer, so they are not carried into the copy.
    EXPECT_EQ(plain.List, nullptr);
    ASSERT_NE(plain.VScrollBar, nullptr);
    EXPECT_EQ(plain.VScrollBar, b->ScrollBarCopy.get());
    EXPECT_EQ(Message(d, evBroadcast, cmMakeCopy, b->ScrollBar()), nullptr)
        << "the bar makes no copy of its own";

    TCopyPair pair{b, copy.get()};
    // Sent before the attached copies are collected. The first cmCopyAttached then hands over the
    // bar and its ownership, and the second finds nothing left.
    Message(d, evBroadcast, cmResetCopied, nullptr);
    std::unique_ptr<TView> bar(static_cast<TView*>(Message(d, evBroadcast, cmCopyAttached, &pair)));
    EXPECT_EQ(bar.get(), plain.VScrollBar);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(typeid(*bar), typeid(TScrollBar));
    EXPECT_EQ(bar->GetBounds(), b->ScrollBar()->GetBounds());
    EXPECT_EQ(Message(d, evBroadcast, cmCopyAttached, &pair), nullptr) << "handed out once";
    // The locals are destroyed in reverse order, the bar before the box's copy. Clearing the
    // pointer keeps the copy from holding a destroyed bar.
    plain.VScrollBar = nullptr;
}

// The low byte of GetColor is the attribute compared here. Selecting the bar changes its colour 3
// from the dialog's colour 5 to 8, while its colour 1 remains the dialog's 4.
TEST_F(ListBoxTest, ASelectedScrollBarShowsItsIndicatorInTheSelectedLabelColour) {
    TProtoListBox* b = Add({"", "", "", true, ""});
    ASSERT_NE(b, nullptr);
    TProtoScrollBar* bar = b->ScrollBar();
    ASSERT_NE(bar, nullptr);
    TProtoDialog* d = Design().ProtoDialog();
    EXPECT_EQ(bar->GetColor(3) & 0xFF, d->MapColor(5));
    bar->Select();
    EXPECT_EQ(bar->GetColor(3) & 0xFF, d->MapColor(8));
    EXPECT_EQ(bar->GetColor(1) & 0xFF, d->MapColor(4));
}

// With three rows, four presses of Down go from item 0 to item 4. The box then shows items 2 to 4,
// so the top item is 2.
TEST_F(ListBoxTest, TryScrollsTheLiveBoxAndTheBarIsNotSelectable) {
    TProtoListBox* b = Add({"3", "", "", true, ""});
    ASSERT_NE(b, nullptr);
    TProtoScrollBar* bar = b->ScrollBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(b->Range, 3);
    app.RunSteps({
        [&] { term.PushKey(kbF9); },
        [&] {
            // The bar loses ofSelectable for the trial, so the focus is on the box and the arrow
            // keys reach it. Leaving the trial has to give the bit back, or the bar could no
            // longer be selected in the designer.
            EXPECT_EQ(Design().ProtoDialog()->Current, b);
            EXPECT_EQ(bar->Options & ofSelectable, 0);
            for (int i = 0; i < 4; ++i) term.PushKey(kbDown);
        },
        [&] {
            EXPECT_EQ(b->Focused, 4);
            EXPECT_EQ(b->TopItem, 2) << "scrolled";
            EXPECT_EQ(bar->Value, 4) << "the bar follows";
            term.PushKey(kbEsc);
        },
    });
    EXPECT_FALSE(Design().TryMode());
    EXPECT_EQ(bar->Options & ofSelectable, ofSelectable);
}

// The list is stored as the null object, so a load has to make the words anew from the record, and
// the same record must give the same words. The focus, the top item and the bar's value must
// survive although the list they refer to is rebuilt.
TEST_F(ListBoxTest, SavedAndLoadedTheSameGeometryWordsAndFocus) {
    TProtoListBox* b = Add({"5", "30", "2", true, "Names"});
    ASSERT_NE(b, nullptr);
    // Item 7 exists only with at least eight words.
    ASSERT_GT(b->Range, 7);
    b->FocusItem(7);  // as a trial leaves it
    const int16_t top = b->TopItem;
    TProtoDialog* d = Design().ProtoDialog();
    TMemoryStream s;
    s.Put(d);
    ASSERT_EQ(s.Status, stOk);
    TMemoryStream in(s.Data().data(), s.Data().size());
    std::unique_ptr<TProtoDialog> loaded(in.GetAs<TProtoDialog>());
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(in.Status, stOk);
    auto* lb = dynamic_cast<TProtoListBox*>(loaded->First());
    ASSERT_NE(lb, nullptr);
    EXPECT_EQ(lb->GetBounds(), b->GetBounds());
    EXPECT_EQ(lb->NumCols, 2);
    EXPECT_EQ(std::memcmp(&lb->Props, &b->Props, sizeof b->Props), 0);
    ASSERT_NE(lb->ScrollBar(), nullptr);
    EXPECT_EQ(lb->ScrollBar()->ListBox, lb);
    EXPECT_EQ(lb->ScrollBar()->GetBounds(), b->ScrollBar()->GetBounds());
    // Checked first, because two empty lists would also compare equal.
    EXPECT_FALSE(Words(*lb).empty());
    EXPECT_EQ(Words(*lb), Words(*b)) << "the words follow the record";
    EXPECT_EQ(lb->Focused, 7);
    EXPECT_EQ(lb->TopItem, top);
    EXPECT_EQ(lb->ScrollBar()->Value, 7);
    EXPECT_EQ(lb->DrawnFocused, lb->Focused);
}

// Ordering mode may put the bar in front of its list box: its reference then
// points forward, the box's backward, and both still resolve.
TEST_F(ListBoxTest, ABarInFrontOfItsBoxIsSavedAndLoadedAndDestroyedSafely) {
    TProtoListBox* b = Add({"", "", "", true, ""});
    ASSERT_NE(b, nullptr);
    TProtoScrollBar* bar = b->ScrollBar();
    ASSERT_NE(bar, nullptr);
    TProtoDialog* d = Design().ProtoDialog();
    app.RunSteps({
        [&] { term.PushKey(kbF8); },
        [&] { term.PushKey(kbEnter); },  // the notice
        [&] { term.Click(bar->Origin.X, bar->Origin.Y + 1); },
        [&] { term.Click(b->Origin.X, b->Origin.Y + 1); },
        [&] { term.PushKey(kbF8); },
        [&] { term.PushKey(kbEnter); },
    });
    ASSERT_FALSE(Design().OrderMode());
    // The controls are listed front to back, so the first one placed lies at the back. Placing the
    // bar and then the box keeps the box in front.
    ASSERT_EQ(DesignControls(), (std::vector<TView*>{b, bar}))
        << "placed: the bar first, then the box";
    // Delete only takes the bar out of the dialog and does not destroy it; Insert then puts it in
    // front of the box.
    d->Delete(bar);
    d->Insert(bar);  // the bar in front
    ASSERT_EQ(DesignControls(), (std::vector<TView*>{bar, b}));
    TMemoryStream s;
    s.Put(d);
    TMemoryStream in(s.Data().data(), s.Data().size());
    std::unique_ptr<TProtoDialog> loaded(in.GetAs<TProtoDialog>());
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(in.Status, stOk);
    auto* lbar = dynamic_cast<TProtoScrollBar*>(loaded->First());
    ASSERT_NE(lbar, nullptr);
    ASSERT_NE(lbar->ListBox, nullptr);
    EXPECT_EQ(lbar->ListBox->VScrollBar, lbar);
    // The bar is read before its box here, so it cannot take its range from the words at that
    // moment. The range has to reach it once the box has its list.
    EXPECT_EQ(lbar->Max, lbar->ListBox->Range - 1) << "the bar has the new words' range";
}

// The list box's stream: the list part, the list (the null object), the
// KeepScrollBarPlace byte and the 93 bytes; the bar's: its part and the
// reference to its list box.
TEST_F(ListBoxTest, DamagedListBoxesAreNotRead) {
    TProtoListBox* b = Add({"", "", "", true, ""});
    ASSERT_NE(b, nullptr);
    TProtoDialog* d = Design().ProtoDialog();
    TMemoryStream s;
    s.Put(d);
    const std::string good(s.Data().begin(), s.Data().end());
    // Where the list box's record starts: right after its null list and byte.
    std::string props(reinterpret_cast<const char*>(&b->Props), sizeof b->Props);
    // The record is stored byte for byte as it lies in memory, so its position can be found by
    // searching for those bytes. The offsets below count from there: height at 0, width at 4,
    // columns at 8, the option at 12 and the field name's length at 14.
    size_t at = good.find(props);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(good.substr(at - 3, 3), std::string("\0\0\0", 3)) << "null list, byte 0";
    // Overwrites without changing the length, so the bytes around the damage keep their places and
    // each case differs from the good stream in one field.
    auto damaged = [&](size_t pos, const std::string& bytes) {
        std::string x = good;
        x.replace(pos, bytes.size(), bytes);
        return x;
    };
    // The list box is the first subview (position 1), the bar (type 509) the
    // second: its reference to the box is its last word, right before the
    // background (type 503).
    size_t bar = at + sizeof b->Props;
    // Words are stored low byte first: 509 is 0x01FD and appears as FD 01, and 503 is 0x01F7 and
    // appears as F7 01.
    ASSERT_EQ(good.substr(bar, 2), "\xFD\x01");
    size_t barRef = good.find("\xF7\x01", bar) - 2;
    ASSERT_EQ(good.substr(barRef, 2), std::string("\1\0", 2));
    // The bytes are given with an explicit length because they contain zeros, at which a plain C
    // string would end. The numbers lie just outside their ranges: 0x65 is 101, 0x0B is 11 and
    // 0x19 is 25. A reference of 2 is the bar's own position.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"a stored list", damaged(at - 3, std::string("\x10\0", 2))},
        {"a height of 0", damaged(at, std::string("\0\0\0\0", 4))},
        {"a width beyond 100", damaged(at + 4, std::string("\x65\0\0\0", 4))},
        {"eleven columns", damaged(at + 8, std::string("\x0B\0\0\0", 4))},
        {"a field name's length beyond 24", damaged(at + 14, "\x19")},
        {"the option off while a bar is there", damaged(at + 12, std::string("\0", 1))},
        {"a bar that points at no list box", damaged(barRef, std::string("\0\0", 2))},
        {"a bar that points at itself", damaged(barRef, std::string("\2\0", 2))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMemoryStream in(c.bytes.data(), c.bytes.size());
        TObject* o = in.Get();
        EXPECT_EQ(o, nullptr);
        EXPECT_NE(in.Status, stOk);
        // Null when the stream is refused as expected, which delete accepts; otherwise this frees
        // what was read.
        delete o;
    }
    // The counterpart to the cases: since the same bytes without damage do read, each refusal
    // comes from the changed field.
    TMemoryStream in(good.data(), good.size());
    std::unique_ptr<TObject> o(in.Get());
    EXPECT_NE(o, nullptr) << "the undamaged stream reads";
}

}  // namespace
