// Property dialogs as tables. A kind describes its "Add/Edit ..." dialog as
// the rows of its table (control, bounds, setting, help context, the field
// of its field list it fills), in insertion order; BuildPropertyDialog
// makes the dialog from it. The rows that carry data fill the property record
// in that order, so a table can be checked against its record
// (RecordLayoutFault).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tv/objects.h"

class TDialog;
class TNoCaseCollection;
class TView;
struct TPropField;

enum class TPropControl : uint8_t {
    InputLine,     // TInputLine; Max is its maximum length
    NumInputLine,  // TNumInputLine with the range Min..Max
    Label,         // TLabel with Text, linked to the row LinkedTo
    Button,        // TButton with Text, Command and ButtonFlags
    CheckBoxes,    // TCheckBoxes with Items
    RadioButtons,  // TRadioButtons with Items
    View,          // any other view, made by Make (a combo box, a static text)
};

// No field of the record: the row carries no data.
inline constexpr std::ptrdiff_t noField = -1;

struct TPropRow {
    TPropControl Control;
    TRect Bounds;
    std::string Text;
    std::vector<std::string> Items;
    int32_t Min = 0;
    int32_t Max = 0;
    uint16_t Command = 0;
    uint8_t ButtonFlags = 0;
    // The number of the row a label is linked to, counted from 1 as the
    // tables number them.
    int LinkedTo = 0;
    uint16_t HelpCtx = 0;
    // Where in the property record the row's data goes (the offset of its
    // field), or noField.
    std::ptrdiff_t Field = noField;
    // For View rows: builds the view on its bounds; rows holds the views of
    // the rows before it (rows[0] is row 1), for a view tied to them.
    std::function<TView*(const TRect& bounds, const std::vector<TView*>& rows)> Make;
};

// The rows, read as the tables read. A row that carries data names the field
// of the kind's field list (prop_field_list.h) it fills, index counting the
// texts of an array from 0; the record offset comes from the field, and an
// input line's maximum length from its format (a short name's 24, a long
// text's 255). A field whose format the control cannot carry, or an index
// beyond the array, is a fault of the kind's tables (std::logic_error).
TPropRow InputLineRow(TRect bounds, uint16_t helpCtx, const TPropField& field, int index = 0);
TPropRow NumInputRow(TRect bounds, int32_t min, int32_t max, uint16_t helpCtx,
                     const TPropField& field);
TPropRow LabelRow(TRect bounds, std::string_view text, int linkedTo);
TPropRow ButtonRow(TRect bounds, std::string_view text, uint16_t command, uint8_t flags);
TPropRow CheckBoxesRow(TRect bounds, std::vector<std::string> items, uint16_t helpCtx,
                       const TPropField& field);
TPropRow RadioButtonsRow(TRect bounds, std::vector<std::string> items, uint16_t helpCtx,
                         const TPropField& field);
// field is noField unless the view carries data (DataSize above 0).
TPropRow ViewRow(TRect bounds, decltype(TPropRow::Make) make, uint16_t helpCtx,
                 std::ptrdiff_t field = noField);

// The name combo box over the name line of row nameRow and the number line of
// row valueRow (rows counted from 1), offering the list names() returns when
// the dialog is built. The list stays its keeper's.
TPropRow ComboBoxRow(TRect bounds, int nameRow, int valueRow, TNoCaseCollection* (*names)());
// The design state's lists, for ComboBoxRow.
TNoCaseCollection* HelpCtxNameList();
TNoCaseCollection* CommandNameList();

// Where a dialog's help-context rows go: the name line of the field
// "HelpContext" with its label "~H~elp context", the number line of
// "HelpContextValue" (0..65535) with its label ValueText, and the combo box
// of the design's help-context names over both.
struct THelpContextPlace {
    TRect NameLine, NameLabel, ValueLine, ValueLabel, ComboBox;
    std::string_view ValueText;
};
// Appends those five rows to rows, in that order, linked by the numbers they
// get there.
void AppendHelpContextRows(std::vector<TPropRow>& rows, const THelpContextPlace& place,
                           std::span<const TPropField> fields);

struct TPropDialogTable {
    // The kind as the title names it: "Static Text" gives "Add/Edit Static Text".
    std::string Kind;
    TRect Bounds;
    std::vector<TPropRow> Rows;
};

// The dialog of the table, built but not run, with the first field focused
// (SelectNext(False) after all inserts).
std::unique_ptr<TDialog> BuildPropertyDialog(const TPropDialogTable& table);

// Empty when the data-carrying rows of table fill a record of recordSize
// bytes in order, each at its Field, without gaps; otherwise what is wrong.
std::string RecordLayoutFault(const TPropDialogTable& table, size_t recordSize);
