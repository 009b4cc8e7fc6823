// Generated source compiled against the adapter: its UTF-8 texts reach the
// views as code page 437, its statements set help contexts, values and links
// on the framework's own views, and classes of the program's own take part.
#include "tv/generated_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// What a program declares for its designs, at file scope.
enum TSampleHelp : unsigned short { hcGreet = 1000, hcName = 1001 };
constexpr uint16_t cmGreet = 200;

// Classes of the program's own that the design names.
class TNameLine : public generated_dialog::TInputLine {
public:
    using generated_dialog::TInputLine::TInputLine;
};
class TNoteText : public ::TStaticText {  // gets the literal as written
public:
    TNoteText(const TRect& bounds, const char* text) : ::TStaticText(bounds, text) {}
};

namespace sample {
GENERATED_DIALOG_NAMES
#include <texts_and_handles.inc>
}  // namespace sample

namespace {

// "Grüße ½ ░" in code page 437.
const std::string greeting =
    "Gr\x81\xE1"
    "e \xAB \xB0";

std::vector<::TView*> Subviews(::TGroup& group) {
    std::vector<::TView*> views;
    for (::TView* v = group.First(); v != nullptr; v = v->NextView()) views.push_back(v);
    return views;
}

template <class V>
V* Find(::TGroup& group, int index = 0) {
    for (::TView* v : Subviews(group))
        if (auto* found = dynamic_cast<V*>(v); found != nullptr && index-- == 0)
            return found;
    return nullptr;
}

class GeneratedDialog : public ::testing::Test {
protected:
    GeneratedDialog() : Dialog(sample::makeDialog()) {}
    std::unique_ptr<::TDialog> Dialog;
};

TEST_F(GeneratedDialog, TextsAreTheCodePage437TextTyped) {
    ASSERT_NE(Dialog, nullptr);
    EXPECT_EQ(Dialog->Title, greeting);
    // Front to back: the label (a static text too), the text of the
    // program's class (the literal as written), the static text.
    std::vector<std::string> texts;
    for (::TView* v : Subviews(*Dialog))
        if (auto* t = dynamic_cast<::TStaticText*>(v); t != nullptr)
            texts.push_back(t->Text);
    EXPECT_EQ(texts, (std::vector<std::string>{"~N~\x84me:",  // the label
                                               "Gr\xC3\xBC\xC3\x9F"
                                               "e \xC2\xBD \xE2\x96\x91",
                                               greeting + " ?"}));  // no euro sign in 437
    auto* button = Find<::TButton>(*Dialog);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Title,
              "~G~r\x81\xE1"
              "e");
    auto* boxes = Find<::TCheckBoxes>(*Dialog);
    ASSERT_NE(boxes, nullptr);
    EXPECT_EQ(boxes->ItemText(0), "~\x99~l");
    EXPECT_EQ(boxes->ItemText(1), "\xAB \xB0");
    auto* radios = Find<::TRadioButtons>(*Dialog);
    ASSERT_NE(radios, nullptr);
    EXPECT_EQ(radios->ItemText(1),
              "~R~\x82"
              "chts");
}

TEST_F(GeneratedDialog, StatementsReachTheFrameworksViews) {
    ASSERT_NE(Dialog, nullptr);
    auto* button = Find<::TButton>(*Dialog);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->HelpCtx, hcGreet);
    EXPECT_EQ(button->Command, cmGreet);
    EXPECT_EQ(button->Flags, bfDefault | bfLeftJust);

    auto* line = Find<TNameLine>(*Dialog);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->HelpCtx, hcName);
    EXPECT_EQ(line->MaxLen, 30);
    auto* history = Find<::THistory>(*Dialog);
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->Link, line);
    auto* label = Find<::TLabel>(*Dialog);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Link, line);

    EXPECT_EQ(Find<::TCheckBoxes>(*Dialog)->Value, 2);
    EXPECT_EQ(Find<::TRadioButtons>(*Dialog)->Value, 1);
    auto* list = Find<::TListBox>(*Dialog, 1);  // the sorted list box is in front
    ASSERT_NE(list, nullptr);
    EXPECT_NE(list->VScrollBar, nullptr);
    EXPECT_EQ(list->VScrollBar, Find<::TScrollBar>(*Dialog));
    ASSERT_NE(Find<::TSortedListBox>(*Dialog), nullptr);
    EXPECT_EQ(Find<::TSortedListBox>(*Dialog)->VScrollBar, nullptr);
}

TEST_F(GeneratedDialog, TheDataRecordIsTheDialogsRecord) {
    ASSERT_NE(Dialog, nullptr);
    EXPECT_EQ(Dialog->DataSize(), sizeof(sample::dataRec));
    sample::dataRec rec{};
    rec.Name[0] = 3;
    std::memcpy(rec.Name + 1, "\x81\xE1x", 3);
    rec.Field1 = 1;
    rec.Field2 = 0;
    Dialog->SetData(&rec);
    EXPECT_EQ(Find<TNameLine>(*Dialog)->Data, "\x81\xE1x");
    sample::dataRec out{};
    Dialog->GetData(&out);
    EXPECT_EQ(std::memcmp(out.Name, rec.Name, sizeof rec.Name), 0);
    EXPECT_EQ(uint16_t(out.Field1), 1);  // packed: read by copy
    EXPECT_EQ(uint16_t(out.Field2), 0);
}

TEST(GeneratedDialogTitle, ZeroIsNoTitle) {
    std::unique_ptr<::TDialog> dialog(new sample::TDialog(TRect(0, 0, 20, 6), nullptr));
    EXPECT_EQ(dialog->Title, "");
}

}  // namespace
