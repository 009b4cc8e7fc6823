/*
 * Handles static text in a dialog design, a control with no links to others and no data of its
 * own. The property record supplies the text, the size and the class name, and is applied to the
 * view after a change. The generated code and the try-out copy take the text from the record but
 * the position and size from the view, so they show it where it stands in the design.
 */
#include "kestrel/proto_static_text.h"

#include <cstddef>
#include <memory>

#include "kestrel/code_pieces.h"
#include "kestrel/design_state.h"
#include "kestrel/help_contexts.h"
#include "kestrel/prop_dialog_builder.h"
#include "kestrel/prop_field_list.h"
#include "kestrel/source_file.h"
#include "tv/button.h"

// Each label row passes the position of its field, counted from 1, so inserting a row means
// renumbering the labels after it. A width of 0 is allowed, unlike a height of 0, because Apply
// gives it a meaning.
const TPropDialogTable& TProtoStaticText::DialogTable() {
    static const TPropDialogTable table = [] {
        const TNamedFields f{PropFields()};
        // clang-format off
        return TPropDialogTable{"Static Text", TRect(19, 1, 59, 19), {
            /* 1 */ InputLineRow(TRect(5, 3, 35, 4), hcNoContext, f["Text"]),
            /* 2 */ LabelRow(TRect(17, 2, 22, 3), "~T~ext", 1),
            /* 3 */ NumInputRow(TRect(5, 6, 35, 7), 0, 80, hcTextSize, f["FieldWidth"]),
            /* 4 */ LabelRow(TRect(13, 5, 25, 6), "Field ~w~idth", 3),
            /* 5 */ NumInputRow(TRect(5, 9, 35, 10), 1, 50, hcTextSize, f["FieldHeight"]),
            /* 6 */ LabelRow(TRect(13, 8, 26, 9), "Field ~h~eight", 5),
            /* 7 */ InputLineRow(TRect(5, 12, 35, 13), hcClassName, f[pfClassName]),
            /* 8 */ LabelRow(TRect(12, 11, 25, 12), "C~l~ass Name", 7),
            /* 9 */ ButtonRow(TRect(5, 14, 15, 16), "~C~ancel", cmCancel, bfNormal),
            /* 10 */ ButtonRow(TRect(24, 14, 34, 16), "O~k~", cmOK, bfDefault),
        }};
        // clang-format on
    }();
    return table;
}

// The names are the keys DialogTable uses to find each entry, so both places must change together.
std::span<const TPropField> TProtoStaticText::PropFields() {
    static const TPropField fields[] = {
        {"Text", offsetof(TStaticTextProps, Text), TPropFormat::LongText},
        {"FieldWidth", offsetof(TStaticTextProps, FieldWidth), TPropFormat::Number},
        {"FieldHeight", offsetof(TStaticTextProps, FieldHeight), TPropFormat::Number},
        {"ClassName", offsetof(TStaticTextProps, ClassName), TPropFormat::ShortName},
    };
    return fields;
}

// Needs no control, so the dialog can also be built where there is no static text object.
std::unique_ptr<TDialog> NewStaticTextDialog() {
    return BuildPropertyDialog(TProtoStaticText::DialogTable());
}

std::unique_ptr<TDialog> TProtoStaticText::NewPropertyDialog() const {
    return NewStaticTextDialog();
}

TProtoStaticText::TProtoStaticText(const TRect& bounds, std::string_view text)
    : TProtoKind(bounds, text) {}

TProtoStaticText::TProtoStaticText(TStream& S) : TProtoKind(S) {}

// The blank text and the small rectangle are placeholders until Apply runs. A width of 0 makes the
// new text as wide as its content.
TProtoStaticText* TProtoStaticText::Init() {
    std::unique_ptr<TProtoStaticText> t(new TProtoStaticText(TRect(50, 5, 52, 6), " "));
    t->Props.ClassName.Set("TStaticText");
    t->Props.Text.Set("");
    t->Props.FieldWidth = 0;
    t->Props.FieldHeight = 1;
    return static_cast<TProtoStaticText*>(AddControl(std::move(t)));
}

void TProtoStaticText::Apply() {
    std::string_view text = Props.Text.Get();
    Text = text;
    // A width of 0 means fit the text: "~Name~" counts 4 columns, as tildes are not shown. There
    // is no extra column as a label has, and an empty text gives width 0. Any other value is used
    // as entered, even if the text is longer.
    Size.X = Props.FieldWidth != 0 ? Low16(Props.FieldWidth) : int16_t(TildeFreeLength(text));
    Size.Y = Low16(Props.FieldHeight);
}

// The object is created inside the insert call, without the variable control. Code written after
// it therefore still finds the previous control there.
void TProtoStaticText::WriteCode(TSourceFile& out) {
    out.Write("dlg->insert(new ");
    out.Write(Props.ClassName.Get());
    WriteBounds(out, Origin, Size);
    out.Write(", \r\n   ");
    WriteQuoted(out, Props.Text.Get());
    out.Write("));\r\n");
    out.WriteLine();
}

// The copy has the view's present bounds, so a text resized in the design keeps that size.
std::unique_ptr<TView> TProtoStaticText::MakeCopy() const {
    return std::make_unique<TStaticText>(TRect(Origin, Origin + Size), Props.Text.Get());
}

// Selection shows only through the palette, entry 8 in place of 7.
TPalette TProtoStaticText::GetPalette() const {
    static const char normal[] = {7};
    static const char selected[] = {8};
    return GetState(sfSelected) ? TPalette(selected, 1) : TPalette(normal, 1);
}

void TProtoStaticText::SetState(uint16_t aState, bool enable) {
    TStaticText::SetState(aState, enable);
    // A new palette becomes visible only by drawing again, so a change of sfSelected forces it.
    if (aState & sfSelected)
        DrawView();
}
