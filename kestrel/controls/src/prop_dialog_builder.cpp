/*
 * Turns a table of rows into a property dialog and checks that such a table matches its record.
 * The row functions only describe views; the views are made later, one row after another, by
 * InsertRows. Rows are numbered from 1 and refer to each other by number, and a reference works
 * only backwards, to a row already built. The order of the rows is also the order in which the
 * dialog moves data, so rows with data must follow the layout of the record. RecordLayoutFault
 * tests this by building the dialog and adding up the data sizes.
 */
#include "kestrel/prop_dialog_builder.h"

#include "kestrel/combo_box.h"
#include "kestrel/design_state.h"
#include "kestrel/num_input_line.h"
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

// The items as the cluster constructor takes them: a chain it consumes.
TSItem* Chain(const std::vector<std::string>& items) {
    TSItem* chain = nullptr;
    for (auto it = items.rbegin(); it != items.rend(); ++it) chain = new TSItem(*it, chain);
    return chain;
}

// A label's link out of range links to nothing.
TView* RowView(const std::vector<TView*>& built, int number) {
    if (number < 1 || size_t(number) > built.size())
        return nullptr;
    return built[size_t(number - 1)];
}

// May return null for a View row, either because it has no Make or because Make refused.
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
            if (r.HelpCtx != 0)
                v->HelpCtx = r.HelpCtx;
            d.Insert(v);
        }
        // Pushed even when null: leaving it out would shift the numbers of the later rows and send
        // labels to the wrong views.
        built.push_back(v);
    }
}

}  // namespace

TPropRow InputLineRow(TRect bounds, int maxLen, uint16_t helpCtx, std::ptrdiff_t field) {
    TPropRow r = Row(TPropControl::InputLine, bounds, helpCtx, field);
    r.Max = maxLen;
    return r;
}

TPropRow NumInputRow(TRect bounds, int32_t min, int32_t max, uint16_t helpCtx,
                     std::ptrdiff_t field) {
    TPropRow r = Row(TPropControl::NumInputLine, bounds, helpCtx, field);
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
                       std::ptrdiff_t field) {
    TPropRow r = Row(TPropControl::CheckBoxes, bounds, helpCtx, field);
    r.Items = std::move(items);
    return r;
}

TPropRow RadioButtonsRow(TRect bounds, std::vector<std::string> items, uint16_t helpCtx,
                         std::ptrdiff_t field) {
    // The two cluster rows differ only in the class that is built, so the row is made as check
    // boxes and then relabelled.
    TPropRow r = CheckBoxesRow(bounds, std::move(items), helpCtx, field);
    r.Control = TPropControl::RadioButtons;
    return r;
}

TPropRow ViewRow(TRect bounds, decltype(TPropRow::Make) make, uint16_t helpCtx,
                 std::ptrdiff_t field) {
    TPropRow r = Row(TPropControl::View, bounds, helpCtx, field);
    r.Make = std::move(make);
    return r;
}

// Both linked rows must come before this one in the table, and they must be a text line and a
// number line; otherwise no combo box is made.
TPropRow ComboBoxRow(TRect bounds, int nameRow, int valueRow, TNoCaseCollection* (*names)()) {
    return ViewRow(
        bounds,
        [=](const TRect& r, const std::vector<TView*>& rows) -> TView* {
            auto* name = dynamic_cast<TInputLine*>(RowView(rows, nameRow));
            auto* value = dynamic_cast<TNumInputLine*>(RowView(rows, valueRow));
            if (name == nullptr || value == nullptr)
                return nullptr;
            return new TComboBox(r, name, value, names());
        },
        0);
}

// The design keeps ownership of the collection; the combo box gets only a pointer to it.
TNoCaseCollection* HelpCtxNameList() {
    return Design().HelpCtxNames.get();
}

TNoCaseCollection* CommandNameList() {
    return Design().CommandNames.get();
}

// The caller owns the dialog. A new dialog leaves its last selectable view current, and SelectNext
// moves on from there to the first.
TDialog* BuildPropertyDialog(const TPropDialogTable& table) {
    auto* d = new TDialog(table.Bounds, PropertyDialogTitle(table.Kind));
    std::vector<TView*> built;
    InsertRows(*d, table, built);
    d->SelectNext(false);
    return d;
}

// Returns an empty string when the rows fill the record exactly, and otherwise the first mismatch
// found.
std::string RecordLayoutFault(const TPropDialogTable& table, size_t recordSize) {
    TDialog d(table.Bounds, PropertyDialogTitle(table.Kind));
    std::vector<TView*> built;
    InsertRows(d, table, built);
    // offset is where the next data row has to start. If the first two data rows take 25 and 4
    // bytes, they must name offsets 0 and 25, and the third must name 29.
    size_t offset = 0;
    for (size_t i = 0; i < table.Rows.size(); ++i) {
        const TPropRow& r = table.Rows[i];
        std::string row = "row " + std::to_string(i + 1);
        if (built[i] == nullptr)
            return row + " made no view";
        size_t size = built[i]->DataSize();
        // Size and field must go together: a data view without a field would shift the rows after
        // it, and a field on a view without data would never be filled.
        if (size != 0 && r.Field == noField)
            return row + " carries data but names no field";
        if (size == 0 && r.Field != noField)
            return row + " names a field but carries no data";
        if (r.Field == noField)
            continue;
        if (size_t(r.Field) != offset)
            return row + " fills offset " + std::to_string(offset) + ", not its field at " +
                   std::to_string(r.Field);
        offset += size;
    }
    if (offset != recordSize)
        return "the rows fill " + std::to_string(offset) + " bytes of a record of " +
               std::to_string(recordSize);
    return {};
}
