/*
 * Keeps an input line in a dialog design in step with its property record, and with the history
 * drawn beside it when the record has a history ID. The record is the source: a new, edited or
 * loaded line takes its length limit from it, and generated code and try-out copies are made from
 * it too. A loaded line passes two checks, the record's ranges while reading and the pairing with
 * its history once references are resolved. Line and history point at each other, so both ends
 * have to change together.
 */
#include "kestrel/proto_input_line.h"

#include <cstddef>
#include <memory>
#include <string>

#include "kestrel/code_pieces.h"
#include "kestrel/design_state.h"
#include "kestrel/help_contexts.h"
#include "kestrel/prop_dialog_builder.h"
#include "kestrel/prop_field_list.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/proto_history.h"
#include "kestrel/source_file.h"
#include "tv/button.h"

namespace {

// Where Add puts the history of a new line: columns 46 to 48 of row 7, left
// of the line, which starts at column 50.
constexpr TPoint addedHistoryOrigin{46, 7};
constexpr int16_t historyWidth = 3;

}  // namespace

// The table is built on the first call and shared afterwards. The numbers before the rows are
// positions that labels use to name their field: "~H~istory ID" names row 5. A row put in the
// middle shifts the later ones, and their labels must be renumbered.
const TPropDialogTable& TProtoInputLine::DialogTable() {
    static const TPropDialogTable table = [] {
        const TNamedFields f{PropFields()};
        // clang-format off
        TPropDialogTable t{"Inputline", TRect(18, 1, 61, 21), {
            /* 1 */ NumInputRow(TRect(25, 2, 30, 3), 1, 255, hcNoContext, f["StringWidth"]),
            /* 2 */ LabelRow(TRect(11, 2, 24, 3), "~S~tring width", 1),
            /* 3 */ NumInputRow(TRect(25, 4, 30, 5), 1, 255, hcNoContext, f["FieldWidth"]),
            /* 4 */ LabelRow(TRect(11, 4, 23, 5), "~F~ield width", 3),
            /* 5 */ NumInputRow(TRect(25, 6, 32, 7), 0, 65535, hcHistoryId, f["HistoryId"]),
            /* 6 */ LabelRow(TRect(11, 6, 22, 7), "~H~istory ID", 5),
            /* 7 */ InputLineRow(TRect(3, 9, 29, 10), hcFieldName, f[pfFieldName]),
            /* 8 */ LabelRow(TRect(9, 8, 20, 9), "Field ~n~ame", 7),
        }};
        /* 9 to 13 */ AppendHelpContextRows(t.Rows, {TRect(3, 12, 29, 13), TRect(9, 11, 22, 12),
            TRect(30, 12, 37, 13), TRect(30, 11, 36, 12), TRect(37, 12, 40, 13), "~V~alue"}, f.Fields);
        // The help context rows take places 9 to 13, so the class name becomes row 14, the number
        // its label passes.
        t.Rows.insert(t.Rows.end(), {
            /* 14 */ InputLineRow(TRect(3, 15, 29, 16), hcClassName, f[pfClassName]),
            /* 15 */ LabelRow(TRect(9, 14, 22, 15), "C~l~ass Name", 14),
            /* 16 */ ButtonRow(TRect(4, 17, 14, 19), "Cancel", cmCancel, bfNormal),
            /* 17 */ ButtonRow(TRect(31, 17, 39, 19), "O~k~", cmOK, bfDefault),
        });
        // clang-format on
        return t;
    }();
    return table;
}

// DialogTable looks these entries up by name, so a name changed here must change there too. The
// offsets tie each entry to its place in TInputLineProps.
std::span<const TPropField> TProtoInputLine::PropFields() {
    static const TPropField fields[] = {
        {"StringWidth", offsetof(TInputLineProps, StringWidth), TPropFormat::Number},
        {"FieldWidth", offsetof(TInputLineProps, FieldWidth), TPropFormat::Number},
        {"HistoryId", offsetof(TInputLineProps, HistoryId), TPropFormat::Number},
        {"FieldName", offsetof(TInputLineProps, FieldName), TPropFormat::ShortName},
        {"HelpContext", offsetof(TInputLineProps, HelpContext), TPropFormat::ShortName},
        {"HelpContextValue", offsetof(TInputLineProps, HelpContextValue), TPropFormat::Number},
        {"ClassName", offsetof(TInputLineProps, ClassName), TPropFormat::ShortName},
    };
    return fields;
}

std::unique_ptr<TDialog> TProtoInputLine::NewPropertyDialog() const {
    return BuildPropertyDialog(DialogTable());
}

// The line starts with the largest limit, MaxDataLen; Apply narrows it to the record's
// StringWidth.
TProtoInputLine::TProtoInputLine(const TRect& bounds) : TProtoKind(bounds, MaxDataLen) {}

TProtoInputLine::TProtoInputLine(TStream& S) : TProtoKind(S) {
    S.GetPeerRef(History);
    if (S.Status != stOk)
        return;
    // The ranges are checked on the full numbers, before Low16 cuts them to 16 bits: a HistoryId
    // of 65537 would otherwise turn into 1 and look valid.
    if (!InRange(Props.StringWidth, 1, MaxDataLen) || !InRange(Props.FieldWidth, 1, 255) ||
        !InRange(Props.HistoryId, 0, 65535) || !InRange(Props.HelpContextValue, 0, 65535)) {
        S.Error(stReadError, 0);
        return;
    }
    // Store writes the view with MaxDataLen as its limit, so the real limit comes back from the
    // record. Text beyond it is cut, say 25 characters to 10 for a StringWidth of 10, and the
    // cursor and selection return to 0 because they could point past the new end.
    MaxLen = Low16(Props.StringWidth);
    if (Data.size() > size_t(MaxLen)) {
        Data.resize(size_t(MaxLen));
        CurPos = FirstPos = SelStart = SelEnd = 0;
    }
}

// The base destructor sees the same limit the line was constructed with, not the narrowed one.
TProtoInputLine::~TProtoInputLine() {
    MaxLen = MaxDataLen;
}

// The view is stored with the full limit whatever the StringWidth is, then the limit in use is put
// back. The stream constructor relies on the record for the narrower value.
void TProtoInputLine::Store(TStream& S) {
    MaxLen = MaxDataLen;
    TProtoKind::Store(S);
    MaxLen = Low16(Props.StringWidth);
}

// The stream constructor reads this reference right after the base part; the two must stay in the
// same order.
void TProtoInputLine::StoreExtras(TStream& S) {
    S.PutPeerRef(History);
}

// The record is filled before AddControl takes over the line, with the widths last remembered by
// Apply as defaults. A null result means there is no line to give a history to.
TProtoInputLine* TProtoInputLine::Init() {
    TDesignState& state = Design();
    std::unique_ptr<TProtoInputLine> l(new TProtoInputLine(TRect(50, 7, 52, 8)));
    l->Props.ClassName.Set("TInputLine");
    l->Props.HelpContext.Set("hcNoContext");
    l->Props.HelpContextValue = 0;
    l->Props.FieldName.Set(NextFieldName());
    l->Props.StringWidth = state.LastStringWidth();
    l->Props.FieldWidth = state.LastFieldWidth();
    l->Props.HistoryId = 0;
    auto* line = static_cast<TProtoInputLine*>(AddControl(std::move(l)));
    // HistoryId was set to 0 above, so a nonzero value here was entered while the control was
    // being added.
    if (line != nullptr && line->Props.HistoryId != 0)
        line->AttachHistory(addedHistoryOrigin);
    return line;
}

// Carries the record over to the view and remembers both widths for the next new line. The height
// stays as it is.
void TProtoInputLine::Apply() {
    MaxLen = Low16(Props.StringWidth);
    Size.X = Low16(Props.FieldWidth);
    Design().RememberInputLineWidths(uint16_t(Low16(Props.StringWidth)),
                                     uint16_t(Low16(Props.FieldWidth)));
}

void TProtoInputLine::AttachHistory(TPoint origin) {
    auto* h = new TProtoHistory(TRect(origin.X, origin.Y, origin.X + historyWidth, origin.Y + 1),
                                this, uint16_t(Low16(Props.HistoryId)));
    // A history that could not be inserted still belongs to this method and is deleted here.
    // History is set only after success, so it does not point at a deleted view.
    if (!InsertIntoDesign(*h)) {
        delete h;
        return;
    }
    History = h;
}

// Brings the history in line with the ID: 0 removes it, a nonzero ID creates a missing one at
// column x on the line's row, and an existing one is kept and given the new ID.
void TProtoInputLine::FollowHistoryId(int x) {
    if (Props.HistoryId == 0) {
        Design().DestroyView(History);  // the link clears History
        return;
    }
    if (History == nullptr) {
        AttachHistory(TPoint{int16_t(x), Origin.Y});
        return;
    }
    // The history moves only when the line would now cover it. For a line at column 50 that is 10
    // wide, x is 60: a history at 55 goes to 60, one the user placed at 70 stays.
    if (History->Origin.X < x)
        History->MoveTo(x, History->Origin.Y);
    History->HistoryId = uint16_t(Low16(Props.HistoryId));
}

void TProtoInputLine::Edit() {
    if (RunDialog()) {
        Hide();
        if (History != nullptr)
            History->Hide();
        // Apply has to come before FollowHistoryId, which is passed the column just after the new
        // width.
        Apply();
        Data.clear();
        CurPos = FirstPos = SelStart = SelEnd = 0;
        FollowHistoryId(Origin.X + Size.X);
        // History is tested again because FollowHistoryId may have destroyed the old one or made a
        // new one.
        if (History != nullptr) {
            History->Show();
            History->DrawView();
        }
        Show();
        DrawView();
        Select();
    }
    MarkDesignModified();
}

// WriteBounds leaves the constructor's parenthesis open, as in "(TRect(3,5,13,7)", so the code
// here adds the remaining arguments and closes it.
void TProtoInputLine::WriteCode(TSourceFile& out) {
    std::string stringWidth = std::to_string(Props.StringWidth);
    out.Write("control = new ");
    out.Write(Props.ClassName.Get());
    WriteBounds(out, Origin, Size);
    out.Write(", " + stringWidth);
    out.WriteLine(");");
    WriteHelpCtx(out, Props.HelpContext.Get());
    WriteInsert(out);
    // The member holds what the line transfers: a length byte and up to
    // StringWidth characters.
    out.DataRecLines.push_back("char " + Props.FieldName.Str() + "[" +
                               std::to_string(Props.StringWidth + 1) + "];  //Inputline");
    // The generated variable control still holds the line at this point, and the history's
    // constructor takes it from there. Nothing that assigns control may be written in between.
    if (History == nullptr)
        return;
    out.WriteLine("  dlg->insert(");
    out.Write("     new THistory");
    WriteBounds(out, History->Origin, History->Size);
    out.Write(", (");
    out.Write(Props.ClassName.Get());
    out.Write("*)control, " + std::to_string(Props.HistoryId));
    out.WriteLine("));");
}

// The copy is a plain TInputLine with StringWidth as its limit. It takes the numeric help context;
// the name goes only into generated code.
std::unique_ptr<TView> TProtoInputLine::MakeCopy() const {
    auto copy =
        std::make_unique<TInputLine>(TRect(Origin, Origin + Size), Low16(Props.StringWidth));
    copy->HelpCtx = uint16_t(Low16(Props.HelpContextValue));
    return copy;
}

// Gives out one history per round, until ResetCopied, and links it to the copy of the line rather
// than to the line in the design.
std::unique_ptr<TView> TProtoInputLine::CopyAttached(const TCopyPair& pair) {
    if (CopyHandedOut || pair.Copied != this || History == nullptr)
        return nullptr;
    auto* lineCopy = dynamic_cast<TInputLine*>(pair.Copy);
    if (lineCopy == nullptr)
        return nullptr;
    CopyHandedOut = true;
    return std::make_unique<THistory>(History->GetBounds(), lineCopy,
                                      uint16_t(Low16(Props.HistoryId)));
}

void TProtoInputLine::ResetCopied() {
    CopyHandedOut = false;
}

// A line without a history must have ID 0, and one with a history a nonzero ID. The history must
// also link back to this line and sit in the same owner.
bool TProtoInputLine::PeersResolved() {
    if (History == nullptr)
        return Props.HistoryId == 0;
    return Props.HistoryId != 0 && History->Link == this && History->Owner == Owner;
}

void TProtoInputLine::DropPeerLinks() {
    History = nullptr;
}

void TProtoInputLine::AttachmentGone(const TView* gone) {
    // The null test matters: with no history, a null argument would equal History and wipe the ID.
    if (gone == nullptr || gone != History)
        return;
    History = nullptr;
    // The ID goes with the history, otherwise PeersResolved would refuse the line after the next
    // load.
    Props.HistoryId = 0;
}
