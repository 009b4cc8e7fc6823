/*
 * Holds what the designer's check box and radio button clusters share: defaults, size, code
 * writing, load checks, field lists and the dialog table. ApplyCluster carries the properties over
 * to the live cluster and works out its size, which WriteClusterCode then writes, so it has to run
 * after each change. The two kinds differ in the format of Default, and the field list and the
 * first dialog row must both be chosen to match it.
 */
#include "kestrel/proto_cluster.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "kestrel/code_pieces.h"
#include "kestrel/design_state.h"
#include "kestrel/help_contexts.h"
#include "kestrel/source_file.h"
#include "tv/button.h"
#include "tv/str.h"

// Items count up to the first empty one: "A", "", "B" gives 1.
int UsedItemCount(const TClusterProps& p) {
    int n = 0;
    while (n < TClusterProps::MaxItems && !p.Items[n].Get().empty()) ++n;
    return n;
}

// Items run down the columns, so a new column starts at every rows-th item. Each column adds its
// longest text, without tildes, plus 6. Lengths 3, 5 and 4 with 2 rows and 2 columns give 5 + 4 +
// 12 = 21.
int ComputedClusterWidth(const TClusterProps& p, int n, int rows, int columns) {
    int sum = 0;
    int columnMax = 0;
    for (int j = 0; j < n; ++j) {
        if (rows > 0 && j % rows == 0) {
            sum += columnMax;
            columnMax = 0;
        }
        columnMax = std::max(columnMax, TildeFreeLength(p.Items[j].Get()));
    }
    // The last column is added here, as the loop adds a column only when the next one starts.
    return sum + columnMax + 6 * columns;
}

void SetClusterDefaults(TClusterProps& p, std::string_view className) {
    // Replaces the whole record, so nothing of an earlier cluster remains; Width 0 asks for the
    // computed width.
    p = TClusterProps{};
    p.ClassName.Set(className);
    p.FieldName.Set(NextFieldName());
    p.HelpContext.Set("hcNoContext");
    p.HelpContextValue = 0;
    p.Columns = 1;
    p.Width = 0;
}

void ApplyCluster(TCluster& c, TClusterProps& p) {
    int n = UsedItemCount(p);
    if (n == 0) {
        // A cluster needs at least one item. The blank goes into p and not just into the view, so
        // the code written later has it too.
        p.Items[0].Set(" ");
        n = 1;
    }
    int rows = RowsFor(n, p.Columns);
    // The old strings are freed before the limit is set and the new ones go in; the collection
    // owns what NewStr makes.
    c.Strings.FreeAll();
    c.Strings.SetLimit(n);
    for (int i = 0; i < n; ++i) {
        std::string_view item = p.Items[i].Get();
        c.Strings.AtInsert(i, NewStr(item.data(), item.size()));
    }
    c.Size.X = p.Width != 0 ? Low16(p.Width) : int16_t(ComputedClusterWidth(p, n, rows, p.Columns));
    c.Size.Y = int16_t(rows);
    c.Value = p.Default;
    // The list may have become shorter: Sel 4 with 3 items left would point past the end.
    if (c.Sel >= n)
        c.Sel = 0;
}

void WriteClusterCode(TSourceFile& out, const TCluster& c, const TClusterProps& p,
                      std::string_view comment) {
    out.Write("control = new ");
    out.Write(p.ClassName.Get());
    WriteBounds(out, c.Origin, c.Size);
    out.Write(", ");
    int n = UsedItemCount(p);
    for (int i = 0; i < n; ++i) {
        out.Write("\r\n  new TSItem(");
        WriteQuoted(out, p.Items[i].Get());
        out.Write(",");
    }
    out.Write("0)");
    // Closes each TSItem, after the ")" before it has supplied one of the n + 1 needed: two items
    // take three, the last one ending the constructor call.
    out.Write(std::string(size_t(n), ')'));
    out.WriteLine(";");
    out.WriteLine("value = " + std::to_string(p.Default) + ";");
    out.WriteLine("((TCluster*)control)->setData(&value);");
    WriteHelpCtx(out, p.HelpContext.Get());
    WriteInsert(out);
    AppendDataRecLine(out, "ushort " + p.FieldName.Str() + ";  //" + std::string(comment));
}

std::vector<std::string> NonEmptyItems(const TClusterProps& p) {
    std::vector<std::string> items;
    for (const TShortName& item : p.Items)
        if (!item.Get().empty())
            items.push_back(item.Str());
    return items;
}

// Sets the two things that the cluster constructors take no argument for.
void FillClusterCopy(TCluster& copy, const TClusterProps& p) {
    copy.Value = p.Default;
    copy.HelpCtx = uint16_t(Low16(p.HelpContextValue));
}

// Meant for a cluster just loaded: the length bytes must be sound before the texts are used, and
// the numbers must lie in the ranges the dialog allows, such as Columns 1 to 5.
bool ClusterLoadSound(const TCluster& c, const TClusterProps& p) {
    auto nameSound = [](const TShortName& s) { return s.LengthSound(); };
    if (c.ItemCount() > TClusterProps::MaxItems)
        return false;
    if (!std::all_of(std::begin(p.Items), std::end(p.Items), nameSound) ||
        !nameSound(p.FieldName) || !nameSound(p.HelpContext) || !nameSound(p.ClassName))
        return false;
    return p.HelpContextValue >= 0 && p.HelpContextValue <= 65535 && p.Columns >= 1 &&
           p.Columns <= 5 && p.Width >= 0 && p.Width <= 255;
}

namespace {

// One list per format of Default; the rest is the same for both kinds.
struct TClusterFieldList {
    TPropField Fields[8];
};

// Default names Items as the field whose texts it picks from, which FieldListFault allows only for
// a check set or a choice. The entries keep the order of the record.
constexpr TClusterFieldList ClusterFieldsWith(TPropFormat defaultFormat) {
    return {{
        {"Default", offsetof(TClusterProps, Default), defaultFormat, 1, false, "Items"},
        {"Items", offsetof(TClusterProps, Items), TPropFormat::ShortName, TClusterProps::MaxItems,
         true},
        {"FieldName", offsetof(TClusterProps, FieldName), TPropFormat::ShortName},
        {"HelpContext", offsetof(TClusterProps, HelpContext), TPropFormat::ShortName},
        {"HelpContextValue", offsetof(TClusterProps, HelpContextValue), TPropFormat::Number},
        {"ClassName", offsetof(TClusterProps, ClassName), TPropFormat::ShortName},
        {"Columns", offsetof(TClusterProps, Columns), TPropFormat::Number},
        {"Width", offsetof(TClusterProps, Width), TPropFormat::Number},
    }};
}

constexpr TClusterFieldList checkSetFields = ClusterFieldsWith(TPropFormat::CheckSet);
constexpr TClusterFieldList choiceFields = ClusterFieldsWith(TPropFormat::Choice);

}  // namespace

std::span<const TPropField> ClusterPropFields(TPropFormat defaultFormat) {
    return defaultFormat == TPropFormat::Choice ? choiceFields.Fields : checkSetFields.Fields;
}

TPropDialogTable ClusterDialogTable(std::string_view kind, TPropControl defaultControl,
                                    uint16_t hcDefault, uint16_t hcItems) {
    const bool radio = defaultControl == TPropControl::RadioButtons;
    // The list must match the control, or the row maker for Default would throw.
    const TNamedFields f{ClusterPropFields(radio ? TPropFormat::Choice : TPropFormat::CheckSet)};
    // The boxes have blank labels because each text stands beside its box in an input line: box k
    // and item k share line k + 2.
    std::vector<std::string> boxes(TClusterProps::MaxItems, " ");
    TPropRow defaults = radio ? RadioButtonsRow(TRect(3, 2, 8, 18), boxes, hcDefault, f["Default"])
                              : CheckBoxesRow(TRect(3, 2, 8, 18), boxes, hcDefault, f["Default"]);
    auto item = [&](int k) {
        return InputLineRow(TRect(9, k + 2, 33, k + 3), hcItems, f["Items"], k);
    };
    TPropDialogTable t{std::string(kind), TRect(12, 2, 77, 21), {}};
    std::vector<TPropRow>& rows = t.Rows;
    rows.push_back(defaults);                                     // 1
    rows.push_back(LabelRow(TRect(1, 1, 9, 2), "~D~efault", 1));  // 2
    // The first item is added apart from the others, so that its label can follow it and link to
    // row 3.
    rows.push_back(item(0));                                      // 3
    rows.push_back(LabelRow(TRect(16, 1, 22, 2), "~T~ext", 3));   // 4
    // The later row numbers are written out as constants and rest on these being rows 5 to 19, so
    // another MaxItems means renumbering the links below.
    for (int k = 1; k < TClusterProps::MaxItems; ++k)             // 5 to 19
        rows.push_back(item(k));
    // clang-format off
    rows.insert(rows.end(), {
        /* 20 */ InputLineRow(TRect(36, 2, 60, 3), hcFieldName, f[pfFieldName]),
        /* 21 */ LabelRow(TRect(41, 1, 55, 2), "~F~ield name", 20),
    });
    /* 22 to 26 */ AppendHelpContextRows(rows, {TRect(36, 5, 60, 6), TRect(40, 4, 53, 5),
        TRect(53, 6, 60, 7), TRect(46, 6, 53, 7), TRect(60, 5, 61, 6), "~V~alue"}, f.Fields);
    rows.insert(rows.end(), {
        /* 27 */ InputLineRow(TRect(36, 9, 60, 10), hcClassName, f[pfClassName]),
        /* 28 */ LabelRow(TRect(41, 8, 55, 9), "C~l~ass Name", 27),
        /* 29 */ NumInputRow(TRect(36, 12, 45, 13), 1, 5, hcNoContext, f["Columns"]),
        /* 30 */ LabelRow(TRect(36, 11, 44, 12), "~C~olumns", 29),
        /* 31 */ NumInputRow(TRect(51, 12, 60, 13), 0, 255, hcClusterWidth, f["Width"]),
        /* 32 */ LabelRow(TRect(52, 11, 60, 12), "~W~idth", 31),
        /* 33 */ ButtonRow(TRect(35, 16, 44, 18), "Cancel", cmCancel, bfNormal),
        /* 34 */ ButtonRow(TRect(51, 16, 60, 18), "O~k~", cmOK, bfDefault),
    });
    // clang-format on
    return t;
}
