/*
 * Turns a table of rows into a property dialog and checks that the dialog's data lines up with the
 * properties record. The row makers test a field's format and note its offset, and InsertRows then
 * creates the views in table order. That order matters twice: labels and combo boxes can link only
 * to rows built before them, and a dialog moves its data in the order of insertion.
 * RecordLayoutFault builds the same dialog and compares the views' data sizes with the noted
 * offsets, so a misplaced row is reported as a text.
 */
#include "kestrel/prop_dialog_builder.h"

#include <stdexcept>
#include <string>

#include "kestrel/combo_box.h"
#include "kestrel/design_state.h"
#include "kestrel/help_contexts.h"
#include "kestrel/num_input_line.h"
#include "kestrel/prop_field_list.h"
#include "kestrel/prop_fields.h"
#include "kestrel/property_dialog.h"
#include "tv/button.h"
#include "tv/check_boxes.h"
#include "tv/dialog.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/radio_buttons.h"

namespace {

TPropRow Row(TPropControl control, TRect bounds, uint16_t helpCtx = 0,
             std::ptrdiff_t field = noField) {
    TPropRow r;
    r.Control = control;
    r.Bounds = bounds;
    r.HelpCtx = helpCtx;
    r.Field = field;
    return r;
}

// The offset of the text index of a text field (its array), or of a field of
// the format format.
std::ptrdiff_t FieldOffset(const TPropField& field, int index) {
    // Throws instead of running on into the next field. Text 0 lies at the field's own offset,
    // text 2 lies two text sizes further on.
    if (index < 0 || index >= field.Count)
        throw std::logic_error("no text " + std::to_string(index) + " in " +
                               std::string(field.Name));
    return std::ptrdiff_t(field.Offset + size_t(index) * PropFormatSize(field.Format));
}

std::ptrdiff_t FieldOffset(const TPropField& field, TPropFormat format) {
    // A field with several values is refused too, since one such row could carry just the first of
    // them.
    if (field.Format != format || field.Count != 1)
        throw std::logic_error("the row of " + std::string(field.Name) + " carries another format");
    return std::ptrdiff_t(field.Offset);
}

// The items as the cluster constructor takes them: a chain it consumes.
TSItem* Chain(const std::vector<std::string>& items) {
    TSItem* chain = nullptr;
    // Built from the back, as each item needs the one after it: for "A", "B" the item B is made
    // first and A then points to it.
    for (auto it = items.rbegin(); it != items.rend(); ++it) chain = new TSItem(*it, chain);
    return chain;
}

// A label's link out of range links to nothing.
TView* RowView(const std::vector<TView*>& built, int number) {
    // Row numbers start at 1 and built holds only the rows made so far. With three rows built, 3
    // gives the last one and 4 gives null, so a link to a later row is lost.
    if (number < 1 || size_t(number) > built.size())
        return nullptr;
    return built[size_t(number - 1)];
}

// The caller owns the new view until it inserts it into a dialog.
TView* MakeRowView(const TPropRow& r, const std::vector<TView*>& built) {
    switch (r.Control) {
        case TPropControl::InputLine:
            return new TInputLine(r.Bounds, r.Max);
        case TPropControl::NumInputLine:
            return new TNumInputLine(r.Bounds, r.Min, r.Max);
        case TPropControl::Label:
            return new TLabel(r.Bounds, r.Text, RowView(built, r.LinkedTo));
        case TPropControl::Button:
            return new TButton(r.Bounds, r.Text, r.Command, r.ButtonFlags);
        case TPropControl::CheckBoxes:
            return new TCheckBoxes(r.Bounds, Chain(r.Items));
        case TPropControl::RadioButtons:
            return new TRadioButtons(r.Bounds, Chain(r.Items));
        case TPropControl::View:
            return r.Make ? r.Make(r.Bounds, built) : nullptr;
    }
    return nullptr;
}

// Builds the rows into d; built receives one entry per row (nil for a View
// row whose Make made nothing).
void InsertRows(TDialog& d, const TPropDialogTable& table, std::vector<TView*>& built) {
    for (const TPropRow& r : table.Rows) {
        TView* v = MakeRowView(r, built);
        if (v != nullptr) {
            // A row with 0 keeps the help context that the view's constructor set.
            if (r.HelpCtx != 0)
                v->HelpCtx = r.HelpCtx;
            d.Insert(v);
        }
        // Null is stored as well, so that a row's number still matches its place in built.
        built.push_back(v);
    }
}

}  // namespace

TPropRow InputLineRow(TRect bounds, uint16_t helpCtx, const TPropField& field, int index) {
    const bool longText = field.Format == TPropFormat::LongText;
    // A field that is no text would let typed characters overwrite a number or a check set, so the
    // table fails while it is being made.
    if (!longText && field.Format != TPropFormat::ShortName)
        throw std::logic_error("the input line of " + std::string(field.Name) + " carries no text");
    TPropRow r = Row(TPropControl::InputLine, bounds, helpCtx, FieldOffset(field, index));
    // The limit follows from the field's text type, so a table cannot give one that disagrees with
    // the record.
    r.Max = longText ? TLongText::Capacity : TShortName::Capacity;
    return r;
}

TPropRow NumInputRow(TRect bounds, int32_t min, int32_t max, uint16_t helpCtx,
                     const TPropField& field) {
    TPropRow r =
        Row(TPropControl::NumInputLine, bounds, helpCtx, FieldOffset(field, TPropFormat::Number));
    r.Min = min;
    r.Max = max;
    return r;
}

TPropRow LabelRow(TRect bounds, std::string_view text, int linkedTo) {
    TPropRow r = Row(TPropControl::Label, bounds);
    r.Text = text;
    r.LinkedTo = linkedTo;
    return r;
}

TPropRow ButtonRow(TRect bounds, std::string_view text, uint16_t command, uint8_t flags) {
    TPropRow r = Row(TPropControl::Button, bounds);
    r.Text = text;
    r.Command = command;
    r.ButtonFlags = flags;
    return r;
}

TPropRow CheckBoxesRow(TRect bounds, std::vector<std::string> items, uint16_t helpCtx,
                       const TPropField& field) {
    TPropRow r =
        Row(TPropControl::CheckBoxes, bounds, helpCtx, FieldOffset(field, TPropFormat::CheckSet));
    r.Items = std::move(items);
    return r;
}

TPropRow RadioButtonsRow(TRect bounds, std::vector<std::string> items, uint16_t helpCtx,
                         const TPropField& field) {
    TPropRow r =
        Row(TPropControl::RadioButtons, bounds, helpCtx, FieldOffset(field, TPropFormat::Choice));
    r.Items = std::move(items);
    return r;
}

TPropRow ViewRow(TRect bounds, decltype(TPropRow::Make) make, uint16_t helpCtx,
                 std::ptrdiff_t field) {
    TPropRow r = Row(TPropControl::View, bounds, helpCtx, field);
    r.Make = std::move(make);
    return r;
}

// Keeps row numbers, not views, since the views exist only once a dialog is built. Both rows must
// stand before this one in the table.
TPropRow ComboBoxRow(TRect bounds, int nameRow, int valueRow, TNoCaseCollection* (*names)()) {
    return ViewRow(
        bounds,
        [=](const TRect& r, const std::vector<TView*>& rows) -> TView* {
            auto* name = dynamic_cast<TInputLine*>(RowView(rows, nameRow));
            auto* value = dynamic_cast<TNumInputLine*>(RowView(rows, valueRow));
            // A number that leads to another kind of row makes no box, and RecordLayoutFault then
            // reports a row that made no view.
            if (name == nullptr || value == nullptr)
                return nullptr;
            // The list is fetched anew for each dialog built, not when the table is made.
            return new TComboBox(r, name, value, names());
        },
        0);
}

TNoCaseCollection* HelpCtxNameList() {
    return Design().HelpCtxNames();
}

TNoCaseCollection* CommandNameList() {
    return Design().CommandNames();
}

// Adds five rows: name line, its label, value line, its label and the combo box that joins the two
// lines. It throws if the field list lacks either of the two fields.
void AppendHelpContextRows(std::vector<TPropRow>& rows, const THelpContextPlace& place,
                           std::span<const TPropField> fields) {
    const TNamedFields f{fields};
    // Links count from where the table stands: after 4 rows the name line is row 5 and the value
    // line row 7. Moving a row inside this group means changing value.
    const int name = int(rows.size()) + 1;
    const int value = name + 2;
    rows.push_back(InputLineRow(place.NameLine, hcHelpContext, f[pfHelpContext]));
    rows.push_back(LabelRow(place.NameLabel, "~H~elp context", name));
    rows.push_back(NumInputRow(place.ValueLine, 0, 65535, hcHelpContext, f["HelpContextValue"]));
    rows.push_back(LabelRow(place.ValueLabel, place.ValueText, value));
    rows.push_back(ComboBoxRow(place.ComboBox, name, value, HelpCtxNameList));
}

std::unique_ptr<TDialog> BuildPropertyDialog(const TPropDialogTable& table) {
    auto d = std::make_unique<TDialog>(table.Bounds, PropertyDialogTitle(table.Kind));
    std::vector<TView*> built;
    InsertRows(*d, table, built);
    // Inserting leaves the last selectable control current; this step wraps round to the first.
    d->SelectNext(false);
    return d;
}

// Returns the first fault as a text, or an empty string if the rows fill the record exactly. No
// record is needed, only the sizes the views report.
std::string RecordLayoutFault(const TPropDialogTable& table, size_t recordSize) {
    TDialog d(table.Bounds, PropertyDialogTitle(table.Kind));
    std::vector<TView*> built;
    InsertRows(d, table, built);
    size_t offset = 0;
    for (size_t i = 0; i < table.Rows.size(); ++i) {
        const TPropRow& r = table.Rows[i];
        // Counted from 1, like the row numbers in the tables' comments and links.
        std::string row = "row " + std::to_string(i + 1);
        if (built[i] == nullptr)
            return row + " made no view";
        size_t size = built[i]->DataSize();
        if (size != 0 && r.Field == noField)
            return row + " carries data but names no field";
        if (size == 0 && r.Field != noField)
            return row + " names a field but carries no data";
        // Labels and buttons carry no data and do not move the offset.
        if (r.Field == noField)
            continue;
        // offset is where the dialog will put this view's data. If the first data row takes 2
        // bytes, the next one must name the field at 2.
        if (size_t(r.Field) != offset)
            return row + " fills offset " + std::to_string(offset) + ", not its field at " +
                   std::to_string(r.Field);
        offset += size;
    }
    // A field left out at the end of the table passes the loop and shows up only here.
    if (offset != recordSize)
        return "the rows fill " + std::to_string(offset) + " bytes of a record of " +
               std::to_string(recordSize);
    return {};
}
