/*
 * Handles list boxes in a dialog design together with the optional scroll bar beside them, which
 * is a separate view the user can select. The box is filled with made-up words derived from its
 * property record, so they are rebuilt after loading instead of being stored. Box and bar point at
 * each other, and the record's Scrollbar value has to agree with whether a bar exists. Creating,
 * editing, loading and losing a bar all maintain that agreement, and loading refuses a pair that
 * breaks it.
 */
#include "kestrel/proto_list_box.h"

#include <cstddef>
#include <memory>
#include <string>

#include "kestrel/code_pieces.h"
#include "kestrel/commands.h"
#include "kestrel/design_state.h"
#include "kestrel/filler_words.h"
#include "kestrel/help_contexts.h"
#include "kestrel/prop_dialog_builder.h"
#include "kestrel/prop_field_list.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/source_file.h"
#include "tv/button.h"
#include "tv/string_collection.h"

// Labels name their field by its position in the table, counted from 1. The five help context rows
// take 10 to 14, so the class name that follows is row 15 and its label passes 15.
const TPropDialogTable& TProtoListBox::DialogTable() {
    static const TPropDialogTable table = [] {
        const TNamedFields f{PropFields()};
        // clang-format off
        TPropDialogTable t{"Listbox", TRect(13, 4, 66, 19), {
            /* 1 */ NumInputRow(TRect(14, 3, 19, 4), 1, 50, hcNoContext, f["Height"]),
            /* 2 */ LabelRow(TRect(4, 3, 11, 4), "~H~eight", 1),
            /* 3 */ NumInputRow(TRect(14, 5, 19, 6), 1, 100, hcNoContext, f["Width"]),
            /* 4 */ LabelRow(TRect(4, 5, 10, 6), "~W~idth", 3),
            /* 5 */ NumInputRow(TRect(14, 7, 19, 8), 1, 10, hcNoContext, f["Columns"]),
            /* 6 */ LabelRow(TRect(4, 7, 12, 8), "~C~olumns", 5),
            /* 7 */ CheckBoxesRow(TRect(4, 9, 19, 10), {"~S~crollbar"}, hcScrollBarOption, f["Scrollbar"]),
            /* 8 */ InputLineRow(TRect(23, 3, 49, 4), hcFieldName, f[pfFieldName]),
            /* 9 */ LabelRow(TRect(29, 2, 40, 3), "~F~ield name", 8),
        }};
        /* 10 to 14 */ AppendHelpContextRows(t.Rows, {TRect(23, 6, 49, 7), TRect(29, 5, 42, 6),
            TRect(42, 7, 49, 8), TRect(35, 7, 42, 8), TRect(49, 6, 50, 7), "~V~alue"}, f.Fields);
        t.Rows.insert(t.Rows.end(), {
            /* 15 */ InputLineRow(TRect(23, 10, 49, 11), hcClassName, f[pfClassName]),
            /* 16 */ LabelRow(TRect(29, 9, 42, 10), "C~l~ass Name", 15),
            /* 17 */ ButtonRow(TRect(5, 12, 15, 14), "Cancel", cmCancel, bfNormal),
            /* 18 */ ButtonRow(TRect(40, 12, 48, 14), "O~k~", cmOK, bfDefault),
        });
        // clang-format on
        return t;
    }();
    return table;
}

std::span<const TPropField> TProtoListBox::PropFields() {
    static const TPropField fields[] = {
        {"Height", offsetof(TListBoxProps, Height), TPropFormat::Number},
        {"Width", offsetof(TListBoxProps, Width), TPropFormat::Number},
        {"Columns", offsetof(TListBoxProps, Columns), TPropFormat::Number},
        {"Scrollbar", offsetof(TListBoxProps, Scrollbar), TPropFormat::CheckSet},
        {"FieldName", offsetof(TListBoxProps, FieldName), TPropFormat::ShortName},
        {"HelpContext", offsetof(TListBoxProps, HelpContext), TPropFormat::ShortName},
        {"HelpContextValue", offsetof(TListBoxProps, HelpContextValue), TPropFormat::Number},
        {"ClassName", offsetof(TListBoxProps, ClassName), TPropFormat::ShortName},
    };
    return fields;
}

std::unique_ptr<TDialog> TProtoListBox::NewPropertyDialog() const {
    return BuildPropertyDialog(DialogTable());
}

// The two-column rectangle is only a start; Apply gives the box its size from the record, 20 by 6
// with these defaults.
TProtoListBox::TProtoListBox() : TProtoKind(TRect(50, 7, 52, 8), 1, nullptr) {
    Props.ClassName.Set("TListBox");
    Props.HelpContext.Set("hcNoContext");
    Props.HelpContextValue = 0;
    Props.FieldName.Set(NextFieldName());
    Props.Width = 20;
    Props.Height = 6;
    Props.Columns = 1;
    Props.Scrollbar = 0;
}

TProtoListBox* TProtoListBox::Init() {
    std::unique_ptr<TProtoListBox> b(new TProtoListBox);
    return static_cast<TProtoListBox*>(AddControl(std::move(b)));
}

// The base leaves the record unread, because one byte stands before it in the stream. This
// constructor reads both, in the order they were written.
TProtoListBox::TProtoListBox(TStream& S) : TProtoKind(S, TReadPropsLater{}) {
    // The list is never stored: anything but the null object is damage.
    if (List != nullptr)
        S.Error(stReadError, 0);
    KeepScrollBarPlace = S.ReadByte();
    ReadProps(S);
    if (S.Status != stOk)
        return;
    // The view's size and columns are made from the record only: a stored
    // view that disagrees with its record is damage, except a view cut below
    // its record, which PeersResolved judges (CutSize).
    const TPoint record{Low16(Props.Width), Low16(Props.Height)};
    // PropsSound runs first, so the narrowing to 16 bits has not changed any of the numbers
    // compared here. A view larger than its record is refused at once.
    if (!PropsSound() || Size.X > record.X || Size.Y > record.Y ||
        NumCols != Low16(Props.Columns)) {
        S.Error(stReadError, 0);
        return;
    }
    // A smaller view is remembered and the box gets its full size back. With a record of 20 by 6
    // and a stored view of 20 by 4, CutSize holds 20 by 4 until PeersResolved can compare it with
    // the dialog.
    if (Size != record) {
        CutSize = Size;
        Size = record;
    }
    // The words follow the record, so the stored focus and first row still
    // fit them: they stay as saved.
    const int16_t focused = Focused;
    const int16_t top = TopItem;
    NewFillerList();
    // Range now belongs to the new list. A saved index outside it is dropped and the one set with
    // the new list stays.
    if (focused >= 0 && focused < Range)
        Focused = focused;
    if (top >= 0 && top < Range)
        TopItem = top;
    // Marks the focus as already drawn, so that the next event does not cause a needless redraw.
    DrawnFocused = Focused;
}

TProtoListBox::~TProtoListBox() {
    // Emptying the list does not reach the bar; the link tells the bar.
    VScrollBar = nullptr;
    // Releases the filler words, which the box owns.
    NewList(nullptr);
}

// Holds a loaded record to the same ranges as the dialog. Columns must be at least 1 because
// NewFillerList divides by it.
bool TProtoListBox::PropsSound() const {
    const TListBoxProps& p = Props;
    return p.Height >= 1 && p.Height <= 50 && p.Width >= 1 && p.Width <= 100 && p.Columns >= 1 &&
           p.Columns <= 10 && p.HelpContextValue >= 0 && p.HelpContextValue <= 65535 &&
           p.FieldName.LengthSound() && p.HelpContext.LengthSound() && p.ClassName.LengthSound();
}

// Null when there is no bar, or when the one linked is not a design scroll bar.
TProtoScrollBar* TProtoListBox::ScrollBar() const {
    return dynamic_cast<TProtoScrollBar*>(VScrollBar);
}

// Makes twice as many words as the box can show, so there is something to scroll. The default box
// gets 6 * 1 * 2 = 12 words for a width of 20; with 3 columns it would be 36 words for a width of
// 6, the division rounding down. The random numbers are seeded from the bytes of the record, so an
// unchanged record gives the same words again.
void TProtoListBox::NewFillerList() {
    int columns = Props.Columns;
    std::unique_ptr<TStringCollection> list =
        MakeFillerList(Props.Height * columns * 2, Props.Width / columns,
                       RecordSeededRandom(std::as_bytes(std::span(&Props, 1))));
    NewList(list.release());  // the list box owns List from here
}

// The bar stands in the column just right of the box: a box at 50 that is 20 wide has its bar at
// column 70, one column wide and as high as the box.
void TProtoListBox::CreateScrollBar() {
    int x = Origin.X + Props.Width;
    auto* bar = new TProtoScrollBar(TRect(x, Origin.Y, x + 1, Origin.Y + Props.Height));
    // Both links are set before SetRange, which passes the range on to the bar through VScrollBar.
    VScrollBar = bar;
    bar->ListBox = this;
    // A page step of one row less than the height keeps one row in view: 5 for a height of 6.
    bar->SetStep(Props.Height - 1, 1);
    SetRange(Range);
    // If the bar cannot be inserted, the link is cleared before the bar is deleted, so the box
    // does not keep a dangling pointer.
    if (!InsertIntoDesign(*bar)) {
        VScrollBar = nullptr;
        delete bar;
        return;
    }
    bar->AttachTo(this);
}

void TProtoListBox::DestroyScrollBar() {
    Design().DestroyView(ScrollBar());  // the link clears VScrollBar
}

// Sets up a newly added box from its record. It creates a bar without looking for an old one; a
// box that may already have one goes through Edit.
void TProtoListBox::Apply() {
    Size.X = Low16(Props.Width);
    // Moves the box left until it ends at RightEdge. If that were 80, a box at 70 with width 20
    // would move to 60. This comes before CreateScrollBar, which places the bar by Origin.X.
    if (Origin.X + Props.Width >= RightEdge)
        Origin.X = int16_t(RightEdge - Props.Width);
    Size.Y = Low16(Props.Height);
    NumCols = Low16(Props.Columns);
    DrawnFocused = 0;
    if (Props.Scrollbar != 0)
        CreateScrollBar();
    NewFillerList();
}

// Box and bar are hidden while their sizes change, and shown again once bar, steps and words all
// match the new record.
void TProtoListBox::Edit() {
    if (RunDialog()) {
        TProtoScrollBar* bar = ScrollBar();
        Hide();
        if (bar != nullptr)
            bar->Hide();
        Size.X = Low16(Props.Width);
        Size.Y = Low16(Props.Height);
        NumCols = Low16(Props.Columns);
        DrawnFocused = 0;
        // The three cases are a bar no longer wanted, a bar newly wanted, and a bar that stays.
        // One that stays follows the box's new edge and height only while KeepScrollBarPlace is 0.
        if (Props.Scrollbar == 0 && bar != nullptr) {
            DestroyScrollBar();
        } else if (Props.Scrollbar != 0 && bar == nullptr) {
            CreateScrollBar();
            // A new bar starts at the box's edge, so it follows the box again.
            KeepScrollBarPlace = 0;
        } else if (Props.Scrollbar != 0 && KeepScrollBarPlace == 0) {
            bar->Origin = {int16_t(Origin.X + Props.Width), Origin.Y};
            bar->Size.Y = Low16(Props.Height);
        }
        // Fetched anew, because the old pointer is invalid after DestroyScrollBar and still null
        // after CreateScrollBar.
        bar = ScrollBar();
        if (bar != nullptr)
            bar->SetStep(Props.Height - 1, 1);
        NewFillerList();
        Show();
        DrawView();
        if (bar != nullptr) {
            bar->Show();
            bar->DrawView();
        }
        Select();
    }
    MarkDesignModified();
}

// The base handles the event first and may move the focus. DrawnFocused holds the item last drawn,
// so the box is redrawn only when the two differ, and not for message events.
void TProtoListBox::HandleEvent(TEvent& event) {
    TProtoKind::HandleEvent(event);
    if ((event.What & evMessage) == 0 && Focused != DrawnFocused) {
        DrawView();
        DrawnFocused = Focused;
    }
}

void TProtoListBox::Store(TStream& S) {
    TCollection* list = List;
    // The base then writes a null list, the one value the stream constructor accepts. The pointer
    // is put back afterwards, so the box still owns its words.
    List = nullptr;
    TProtoKind::Store(S);
    List = list;
}

// This byte goes in front of the record, where the stream constructor expects it.
void TProtoListBox::StoreBeforeProps(TStream& S) {
    S.WriteByte(KeepScrollBarPlace);
}

// The bar is written first, because the list box takes it from the variable control in its
// constructor call. After that control is assigned the box itself. Without a bar the argument is
// 0.
void TProtoListBox::WriteCode(TSourceFile& out) {
    TProtoScrollBar* bar = ScrollBar();
    if (bar != nullptr) {
        out.Write("  control = new TScrollBar");
        WriteBounds(out, bar->Origin, bar->Size);
        out.Write(");\r\n  ");
        WriteInsert(out);
    }
    out.Write("control = new ");
    out.Write(Props.ClassName.Get());
    WriteBounds(out, Origin, Size);
    out.Write(", " + std::to_string(Props.Columns));
    out.WriteLine(bar != nullptr ? ", (TScrollBar*)control);" : ", 0);");
    WriteHelpCtx(out, Props.HelpContext.Get());
    WriteInsert(out);
    AppendDataRecLine(out, "TListBoxRec " + Props.FieldName.Str() + ";     //Listbox");
}

std::unique_ptr<TView> TProtoListBox::MakeCopy() const {
    TProtoScrollBar* bar = ScrollBar();
    // The bar's copy has to exist before the list box's, whose constructor takes a pointer to it.
    // It is kept here until CopyAttached passes it on.
    ScrollBarCopy = bar != nullptr ? std::make_unique<TScrollBar>(bar->GetBounds()) : nullptr;
    auto copy = std::make_unique<TListBox>(GetBounds(), Low16(Props.Columns), ScrollBarCopy.get());
    copy->HelpCtx = uint16_t(Low16(Props.HelpContextValue));
    return copy;
}

std::unique_ptr<TView> TProtoListBox::CopyAttached(const TCopyPair& pair) {
    if (CopyHandedOut || pair.Copied != this || ScrollBarCopy == nullptr)
        return nullptr;
    CopyHandedOut = true;
    // Ownership goes to the caller, and ScrollBarCopy is empty afterwards.
    return std::move(ScrollBarCopy);
}

void TProtoListBox::ResetCopied() {
    CopyHandedOut = false;
}

void TProtoListBox::AttachmentGone(const TView* gone) {
    // Without the null test, a null argument would match a box that has no bar and clear its
    // Scrollbar value.
    if (gone == nullptr || gone != VScrollBar)
        return;
    VScrollBar = nullptr;
    Props.Scrollbar = 0;
}

// Judges a view that was stored smaller than its record, which needs the owner's size and so
// cannot be done while reading.
bool TProtoListBox::CutToTheDialog() const {
    if (!CutSize)
        return true;
    if (Owner == nullptr)
        return false;
    // In each direction the view kept its record's size, or was cut to the
    // dialog's size, which was smaller than the record's.
    auto cutHere = [](int cut, int record, int dialog) {
        // For a record width of 100 in a dialog 60 wide, a stored width of 100 or 60 is accepted
        // and 55 is refused.
        return cut == record || (cut == dialog && record > dialog);
    };
    return cutHere(CutSize->X, Size.X, Owner->Size.X) && cutHere(CutSize->Y, Size.Y, Owner->Size.Y);
}

// The size is judged first and CutSize is then spent. A horizontal bar is refused, and the
// vertical one must be present exactly when the record asks for it and must point back at this
// box.
bool TProtoListBox::PeersResolved() {
    if (!CutToTheDialog())
        return false;
    CutSize.reset();
    if (HScrollBar != nullptr)
        return false;
    if (VScrollBar == nullptr)
        return Props.Scrollbar == 0;
    TProtoScrollBar* bar = ScrollBar();
    if (bar == nullptr || bar->ListBox != this || Props.Scrollbar == 0)
        return false;
    // The words follow the record, so the bar as it was read (its steps
    // too, which a move of the box changes) fits them: it only takes the
    // focus and range again.
    SetRange(Range);
    return true;
}

// ---- The scroll bar ----------------------------------------------------------------

TProtoScrollBar::TProtoScrollBar(const TRect& bounds) : TAttachedKind(bounds) {
    Options = ofSelectable;
    // Clears the mode a scroll bar gives itself, so the bar does not move or stretch when its
    // owner is resized.
    GrowMode = 0;
    EventMask |= evBroadcast;
}

// ListBox is only read here; PeersResolved checks it and makes the attachment.
TProtoScrollBar::TProtoScrollBar(TStream& S) : TAttachedKind(S) {
    S.GetPeerRef(ListBox);
}

void TProtoScrollBar::StoreExtras(TStream& S) {
    S.PutPeerRef(ListBox);
}

// The two palettes differ in the third entry, 5 or 8, which makes a selected bar look different.
TPalette TProtoScrollBar::GetPalette() const {
    static const char normal[] = {4, 5, 5};
    static const char selected[] = {4, 5, 8};
    return GetState(sfSelected) ? TPalette(selected, 3) : TPalette(normal, 3);
}

void TProtoScrollBar::SetState(uint16_t aState, bool enable) {
    TScrollBar::SetState(aState, enable);
    // The palette depends on sfSelected, so the bar is redrawn when that changes.
    if (aState & sfSelected)
        DrawView();
}

// The box must be in the same owner and name this very bar as its own. Then the bar attaches to
// it, as CreateScrollBar does for a new one.
bool TProtoScrollBar::PeersResolved() {
    if (ListBox == nullptr || ListBox->Owner != Owner || ListBox->VScrollBar != this)
        return false;
    AttachTo(ListBox);
    return true;
}
