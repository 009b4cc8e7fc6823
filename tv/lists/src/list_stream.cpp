// Load and Store of the input line, history, scroll bar and list views, and
// their registration. Every value read is checked: a damaged stream leaves
// an error status and a view whose fields are still safe to use.
#include <algorithm>
#include <typeinfo>

#include "tv/collection.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/list_box.h"
#include "tv/list_types.h"
#include "tv/scroll_bar.h"
#include "tv/sorted_list_box.h"
#include "tv/stream.h"
#include "tv/stream_rec.h"
#include "tv/string_collection.h"

// ---- TScrollBar ---------------------------------------------------------------

TScrollBar::TScrollBar(TStream& s) : TView(s) {
    // The order of the reads must match Store exactly, since the values carry no tags.
    Value = s.ReadInteger();
    Min = s.ReadInteger();
    Max = s.ReadInteger();
    PgStep = s.ReadInteger();
    ArStep = s.ReadInteger();
    s.Read(Chars.data(), Chars.size());
    // A writer keeps Min <= Value <= Max; anything else is damage.
    if (Max < Min || Value < Min || Value > Max) {
        // Max is raised to Min first because std::clamp needs ordered bounds. Min 5, Max 2 and
        // Value 9 end as Max 5 and Value 5.
        s.Error(stReadError, 0);
        Max = std::max(Max, Min);
        Value = std::clamp(Value, Min, Max);
    }
}

void TScrollBar::Store(TStream& s) {
    TView::Store(s);
    s.WriteInteger(Value);
    s.WriteInteger(Min);
    s.WriteInteger(Max);
    s.WriteInteger(PgStep);
    s.WriteInteger(ArStep);
    s.Write(Chars.data(), Chars.size());
}

// ---- TListViewer, TListBox, TSortedListBox ----------------------------------------

TListViewer::TListViewer(TStream& s) : TView(s) {
    GetPeerViewPtr(s, HScrollBar);
    GetPeerViewPtr(s, VScrollBar);
    NumCols = s.ReadInteger();
    TopItem = s.ReadInteger();
    Focused = s.ReadInteger();
    Range = s.ReadInteger();
    // With an empty list, Focused and TopItem only have to be non-negative. Otherwise both must be
    // below Range, so Range 5 with Focused 5 is refused.
    if (NumCols < 1 || Range < 0 || TopItem < 0 || Focused < 0 ||
        (Range > 0 && (Focused >= Range || TopItem >= Range))) {
        s.Error(stReadError, 0);
        NumCols = std::max<int16_t>(NumCols, 1);
        Range = std::max<int16_t>(Range, 0);
        // Index 0 suits whatever Range was kept, including 0, so both positions are reset even if
        // only one was wrong.
        Focused = 0;
        TopItem = 0;
    }
}

void TListViewer::Store(TStream& s) {
    TView::Store(s);
    PutPeerViewPtr(s, HScrollBar);
    PutPeerViewPtr(s, VScrollBar);
    s.WriteInteger(NumCols);
    s.WriteInteger(TopItem);
    s.WriteInteger(Focused);
    s.WriteInteger(Range);
}

// Range comes from the viewer's part of the stream and is not recomputed from the collection.
// TListBox::GetText checks each index against the collection itself, so a Range that is too large
// gives blank text.
TListBox::TListBox(TStream& s) : TListViewer(s) {
    // The items are read as text, so only a string collection will do.
    List = s.GetAs<TStringCollection>();
}

void TListBox::Store(TStream& s) {
    TListViewer::Store(s);
    // Follows the viewer's fields, where the constructor expects it.
    s.Put(List);
}

TSortedListBox::TSortedListBox(TStream& s) : TListBox(s) {
    ShowCursor();
    SetCursor(1, 0);
}

// ---- TInputLine ------------------------------------------------------------------

TInputLine::TInputLine(TStream& s) : TView(s) {
    MaxLen = s.ReadInteger();
    CurPos = s.ReadInteger();
    FirstPos = s.ReadInteger();
    SelStart = s.ReadInteger();
    SelEnd = s.ReadInteger();
    Data = s.ReadStr();
    // A text longer than MaxLen is reported and cut: "abcdef" with MaxLen 4 becomes "abcd". A
    // negative MaxLen has to become 0 before the cast to size_t, where it would turn into a huge
    // length.
    if (MaxLen < 0 || int(Data.size()) > MaxLen) {
        s.Error(stReadError, 0);
        MaxLen = std::max<int16_t>(MaxLen, 0);
        Data.resize(std::min(Data.size(), size_t(MaxLen)));
    }
    // Positions outside the text are pulled back into it without an error status.
    ClampPositions();
}

void TInputLine::Store(TStream& s) {
    TView::Store(s);
    s.WriteInteger(MaxLen);
    s.WriteInteger(CurPos);
    s.WriteInteger(FirstPos);
    s.WriteInteger(SelStart);
    s.WriteInteger(SelEnd);
    s.WriteStr(Data);
}

// ---- THistory ----------------------------------------------------------------------

THistory::THistory(TStream& s) : TView(s) {
    GetPeerViewPtr(s, Link);
    HistoryId = s.ReadWord();
}

void THistory::Store(TStream& s) {
    TView::Store(s);
    PutPeerViewPtr(s, Link);
    s.WriteWord(HistoryId);
}

// ---- Registration ----------------------------------------------------------------------

void RegisterLists() {
    RegisterObjects();
    RegisterTypeOnce<TScrollBar>(otScrollBar);
    RegisterTypeOnce<TInputLine>(otInputLine);
    RegisterTypeOnce<TListBox>(otListBox);
    RegisterTypeOnce<THistory>(otHistory);
}
