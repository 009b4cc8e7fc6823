// A dialog as it was built, checked against a table: its views in insertion
// order (the frame left out), each with its class, bounds, text, settings and
// help context.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "kestrel/num_input_line.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/frame.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/static_text.h"

struct TViewSpec {
    const std::type_info& type;
    TRect bounds;
    std::string text;  // static text, label or button title; "" for fields
    // TInputLine: a = MaxLen. TNumInputLine: a = Min, b = Max.
    // TLabel: a = insertion index of the linked view. TButton: a = Command,
    // b = Flags.
    long a = 0, b = 0;
    uint16_t helpCtx = 0;
};

// The subviews of d from the first inserted to the last, without the frame.
inline std::vector<TView*> InsertionOrder(TGroup& d) {
    std::vector<TView*> views;
    for (TView* v = d.Last; v != nullptr; v = v->PrevView())
        if (dynamic_cast<TFrame*>(v) == nullptr)
            views.push_back(v);
    return views;
}

inline void ExpectLayout(TGroup& d, const std::vector<TViewSpec>& table) {
    std::vector<TView*> views = InsertionOrder(d);
    ASSERT_EQ(views.size(), table.size()) << "views in the dialog";
    for (size_t i = 0; i < table.size(); ++i) {
        const TViewSpec& s = table[i];
        TView* v = views[i];
        SCOPED_TRACE("view " + std::to_string(i + 1) + " " + s.text);
        ASSERT_EQ(typeid(*v), s.type);
        EXPECT_EQ(v->GetBounds(), s.bounds);
        EXPECT_EQ(v->HelpCtx, s.helpCtx);
        if (auto* num = dynamic_cast<TNumInputLine*>(v)) {
            EXPECT_EQ(num->Min, s.a);
            EXPECT_EQ(num->Max, s.b);
        } else if (auto* line = dynamic_cast<TInputLine*>(v)) {
            EXPECT_EQ(line->MaxLen, s.a);
        } else if (auto* label = dynamic_cast<TLabel*>(v)) {
            EXPECT_EQ(label->Text, s.text);
            ASSERT_LT(size_t(s.a), views.size());
            EXPECT_EQ(label->Link, views[size_t(s.a)]) << "linked view";
        } else if (auto* button = dynamic_cast<TButton*>(v)) {
            EXPECT_EQ(button->Title, s.text);
            EXPECT_EQ(button->Command, s.a);
            EXPECT_EQ(button->Flags, s.b);
        } else if (auto* text = dynamic_cast<TStaticText*>(v)) {
            EXPECT_EQ(text->Text, s.text);
        }
    }
}
