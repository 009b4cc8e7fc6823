// A control kind made for the tests: its record has every role a field can
// play (field and class names, a help context, shortcut texts, a check set
// and a choice over items, a command), so dump and check are shown without the real
// kinds; and an attached kind without a record, as a label.
#pragma once

#include <cstddef>
#include <typeinfo>

#include "kestrel/control_kinds.h"
#include "kestrel/prop_field_list.h"
#include "kestrel/prop_fields.h"
#include "tv/view.h"

#pragma pack(push, 1)
struct TToyProps {
    TCheckSet Boxes;
    TShortName Items[3];
    TCheckSet Pressed;
    TShortName FieldName;
    TShortName HelpContext;
    TShortName ClassName;
    TShortName Text;
    TShortName CommandName;
};
#pragma pack(pop)

inline const TPropField toyFields[] = {
    {"Boxes", offsetof(TToyProps, Boxes), TPropFormat::CheckSet, 1, false, "Items"},
    {"Items", offsetof(TToyProps, Items), TPropFormat::ShortName, 3, true},
    {"Pressed", offsetof(TToyProps, Pressed), TPropFormat::Choice, 1, false, "Items"},
    {"FieldName", offsetof(TToyProps, FieldName), TPropFormat::ShortName},
    {"HelpContext", offsetof(TToyProps, HelpContext), TPropFormat::ShortName},
    {"ClassName", offsetof(TToyProps, ClassName), TPropFormat::ShortName},
    {"Text", offsetof(TToyProps, Text), TPropFormat::ShortName, 1, true},
    {"CommandName", offsetof(TToyProps, CommandName), TPropFormat::ShortName},
};

inline const TControlKind toyKind{
    .Name = "Toy", .Class = typeid(TView), .PropsSize = sizeof(TToyProps), .Fields = toyFields};

// An attached kind without a record.
inline const TControlKind toyLabelKind{.Name = "Toy label", .Class = typeid(TView)};

// A view that belongs to another, as a label does; the entries of the tests
// say so, from Link.
class TToyLabel : public TView {
public:
    using TView::TView;
    TView* Link = nullptr;
};
