// TSortedListBox: the search by typed letters.
#include "tv/sorted_list_box.h"
#include "list_fixture.h"
#include "tv/str.h"
#include "tv/string_collection.h"

namespace {

class SortedListBoxTest : public ListFixture {
protected:
    SortedListBoxTest() {
        box = new TSortedListBox(TRect(2, 2, 22, 8), 1, nullptr);
        dialog->Insert(box);
        auto* c = new TStringCollection(8, 4);
        // Byte order puts the capital first: Blueberry apple apricot banana cherry.
        for (const char* s : {"cherry", "apple", "banana", "apricot", "Blueberry"})
            c->Insert(NewStr(s));
        box->NewList(c);
        app.Redraw();
    }
    std::string FocusedText() { return box->GetText(box->Focused, 255); }
    TSortedListBox* box;
};

TEST_F(SortedListBoxTest, TypedLettersFindTheFirstMatchingItem) {
    Type("ap");
    EXPECT_EQ(FocusedText(), "apple");
    EXPECT_EQ(box->SearchPos, 1);
    Type("r");
    EXPECT_EQ(FocusedText(), "apricot");
    EXPECT_EQ(box->Cursor, (TPoint{4, 2}));  // row 2, after the three letters matched
    // A letter that matches nothing is dropped.
    Type("x");
    EXPECT_EQ(FocusedText(), "apricot");
    EXPECT_EQ(box->SearchPos, 2);
}

TEST_F(SortedListBoxTest, BackspaceShortensTheSearch) {
    Type("apr");
    Key(kbBack);
    EXPECT_EQ(box->SearchPos, 1);
    EXPECT_EQ(FocusedText(), "apricot");
    Type("p");  // "app"
    EXPECT_EQ(FocusedText(), "apple");
    Key(kbBack);
    Key(kbBack);
    Key(kbBack);
    EXPECT_EQ(box->SearchPos, -1);
    Key(kbBack);  // nothing left to shorten
    EXPECT_EQ(box->SearchPos, -1);
}

TEST_F(SortedListBoxTest, ComparingThePrefixIgnoresCaseAndMovingTheFocusRestarts) {
    // "b" is searched in byte order (after the a-words), so it finds banana.
    Type("b");
    EXPECT_EQ(FocusedText(), "banana");
    Key(kbUp);
    EXPECT_EQ(box->SearchPos, -1);
    Type("c");
    EXPECT_EQ(FocusedText(), "cherry");
    // "B" is before every lower-case word: Blueberry.
    Key(kbCtrlPgUp);
    Type("Bl");
    EXPECT_EQ(FocusedText(), "Blueberry");
    EXPECT_EQ(box->SearchPos, 1);
}

TEST_F(SortedListBoxTest, AnUnsortedCollectionIsShownWithoutSearching) {
    auto* plain = new TStringCollection(2, 2);
    plain->Insert(NewStr("zz"));
    box->NewList(plain);
    EXPECT_EQ(box->Range, 1);
    auto* unsorted = new TCollection(2, 2);
    box->NewList(unsorted);  // releases plain
    Type("z");
    EXPECT_EQ(box->Focused, 0);
    EXPECT_EQ(box->SearchPos, -1);
}

}  // namespace
