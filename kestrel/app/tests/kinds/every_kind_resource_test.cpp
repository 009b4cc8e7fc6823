// A design holding every kind, made through the menus and property dialogs,
// written to a resource file and read back by key with the framework's
// classes: it draws cell for cell as the design does in Try mode, its data
// record holds what the dataRec the source writer generates for it holds, and
// it holds framework classes only in the design's order, the label of the
// check boxes linked to their copy.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <typeindex>
#include <vector>

#include "kestrel/plain_copy.h"
#include "kestrel/proto_check_boxes.h"
#include "kestrel/proto_history.h"
#include "kestrel/proto_input_line.h"
#include "kestrel/proto_label.h"
#include "kestrel/proto_list_box.h"
#include "kestrel/proto_radio_buttons.h"
#include "kestrel/proto_static_text.h"
#include "kestrel/resource_output.h"
#include "kestrel/source_file.h"
#include "kestrel/source_writer.h"
#include "kind_entries.h"
#include "kind_test.h"
#include "tv/button.h"
#include "tv/check_boxes.h"
#include "tv/dialog.h"
#include "tv/frame.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/program.h"
#include "tv/radio_buttons.h"
#include "tv/resource_file.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"
#include "tv/str.h"
#include "tv/string_collection.h"

namespace {

// The subviews of g, frontmost first.
std::vector<TView*> SubviewsOf(TGroup& g) {
    std::vector<TView*> views;
    for (TView* v = g.First(); v != nullptr; v = v->NextView()) views.push_back(v);
    return views;
}

class EveryKindResource : public TKindTest {
protected:
    EveryKindResource() {
        char tmpl[] = "/tmp/kestrel-every-kind-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    ~EveryKindResource() override { std::filesystem::remove_all(dir); }

    // Adds a label to the control under the design point (x, y) and moves
    // the label to (lx, ly).
    void LabelAt(int x, int y, const std::string& text, int lx, int ly) {
        TView* control = nullptr;
        app.RunSteps({
            [&] { ClickDesign(x, y); },
            [&] {
                control = Design().ProtoDialog()->Current;
                app.Post(cmAddLabel);
            },
            [&] { term.PushKey(kbEnter); },  // attached to the selected view
            [&] {
                Field(text);
                term.PushKey(kbEnter);
            },
        });
        auto* label = Front<TProtoLabel>();
        ASSERT_NE(label, nullptr) << text;
        EXPECT_EQ(label->Link, control) << text;
        label->MoveTo(lx, ly);
    }

    // Every kind, the static text and the clusters with class names of the
    // user's own, each moved where no other lies.
    void MakeDesign() {
        Design().ProtoDialog()->Locate(TRect(0, 0, 80, 22));
        Design().ProtoDialog()->Title = "Every kind";
        app.RunSteps({
            [&] {
                app.Post(cmAddStaticText);
                term.PushText("A ~s~tatic text");
                term.PushKey(kbTab);
                term.PushKey(kbTab);
                term.PushKey(kbTab);
                term.PushKey(kbCtrlY);
                term.PushText("TMyText");
                term.PushKey(kbEnter);
            },
            [&] {
                Front<TProtoStaticText>()->MoveTo(2, 1);
                app.Post(cmAddButton);
                Field("~O~K");
                Field("10");
                Field(std::nullopt);
                Field(std::nullopt);
                Field("cmOK");
                Field(std::nullopt);
                Boxes(0x2, 4);
                term.PushKey(kbEnter);
            },
            [&] {
                Design().ProtoDialog()->First()->MoveTo(60, 18);
                app.Post(cmAddInputLine);
                Field("30");
                Field("20");
                Field("5");
                Field("Name");
                term.PushKey(kbEnter);
            },
        });
        auto* history = Front<TProtoHistory>();
        ASSERT_NE(history, nullptr);
        history->Line()->MoveTo(10, 3);
        history->MoveTo(30, 3);
        LabelAt(11, 3, "~N~ame:", 2, 3);
        app.RunSteps({
            [&] {
                app.Post(cmAddCheckBoxes);
                TypeClusterEntry(
                    term, {{0, 2}, {"~O~ne", "~T~wo", "Th~r~ee"}, "", "", "", "TMyBoxes"}, false);
            },
            [&] {
                Design().ProtoDialog()->First()->MoveTo(3, 7);
                app.Post(cmAddRadioButtons);
                TypeClusterEntry(
                    term, {{1}, {"~L~eft", "~C~entre", "~R~ight"}, "", "", "", "TMyRadio"}, true);
            },
            [&] {
                Design().ProtoDialog()->First()->MoveTo(30, 7);
                app.Post(cmAddListBox);
                TypeListBoxEntry(term, {"5", "30", "2", true, ""});
            },
        });
        ListBox = Front<TProtoListBox>();
        ASSERT_NE(ListBox, nullptr);
        ASSERT_NE(ListBox->ScrollBar(), nullptr);
        ListBox->MoveTo(10, 12);
        ListBox->ScrollBar()->MoveTo(40, 12);
        for (TView* v : DesignControls())
            if (auto* b = dynamic_cast<TProtoCheckBoxes*>(v))
                DesignBoxes = b;
        LabelAt(4, 7, "O~p~tions:", 3, 6);
        app.RunSteps({[&] {}});  // drawn as it stands
    }

    // The plain copy of the design written to the resource file under key
    // and read back with the framework's classes.
    std::unique_ptr<TDialog> WrittenAndLoaded(const char* key) {
        const std::string file = dir + "/every.rez";
        {
            std::unique_ptr<TDialog> plain(MakePlainCopy(*Design().ProtoDialog()));
            EXPECT_TRUE(PutResource({file, file + ".BKP", false}, key, *plain));
        }
        TResourceFile rf(new TBufStream(file.c_str(), stOpenRead, 512));
        std::unique_ptr<TObject> obj(rf.Get(key));
        if (rf.Stream->Status != stOk || dynamic_cast<TDialog*>(obj.get()) == nullptr)
            return nullptr;
        return std::unique_ptr<TDialog>(static_cast<TDialog*>(obj.release()));
    }

    // The filler words are the design's own and never go into the resource:
    // the loaded list box is empty and is given a copy of the design's words
    // so that what it draws of them can be compared.
    void GiveTheDesignsWords(TDialog& loaded) {
        TListBox* box = nullptr;
        for (TView* v : SubviewsOf(loaded))
            if (typeid(*v) == typeid(TListBox))
                box = static_cast<TListBox*>(v);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->List, nullptr);
        auto* words = static_cast<TStringCollection*>(ListBox->List);
        ASSERT_NE(words, nullptr);
        auto* copy = new TStringCollection(words->Count(), 5);
        for (int i = 0; i < words->Count(); ++i) copy->Insert(NewStr(words->StrAt(i)));
        box->NewList(copy);
    }

    TProtoListBox* ListBox = nullptr;
    TProtoCheckBoxes* DesignBoxes = nullptr;
    std::string dir;
};

std::vector<TScreenCell> CellsOf(const FakeTerminal& term, const TRect& r) {
    std::vector<TScreenCell> cells;
    for (int y = r.A.Y; y < r.B.Y; ++y)
        for (int x = r.A.X; x < r.B.X; ++x) cells.push_back(term.Cell(x, y));
    return cells;
}

// A member of the generated dataRec: its type and its bytes in the record.
struct TDataMember {
    std::string Type;
    size_t Size;
};

// The members of the dataRec in source, read from the member types the
// source writer writes; a line of another form fails the test.
std::vector<TDataMember> DataRecMembers(const std::string& source) {
    std::vector<TDataMember> members;
    size_t begin = source.find("struct dataRec");
    size_t end = source.find("};", begin);
    if (begin == std::string::npos || end == std::string::npos) {
        ADD_FAILURE() << "no dataRec in\n" << source;
        return members;
    }
    std::istringstream body(source.substr(begin, end - begin));
    std::string line;
    std::getline(body, line);
    std::getline(body, line);
    const std::regex member(R"(\s+(char|ushort|TListBoxRec) \w+(\[(\d+)\])?;.*)");
    while (std::getline(body, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::smatch m;
        if (!std::regex_match(line, m, member)) {
            ADD_FAILURE() << "a member of no known type: " << line;
            continue;
        }
        const std::string type = m[1];
        if (type == "char") {
            EXPECT_TRUE(m[3].matched) << line;
            members.push_back({type, m[3].matched ? std::stoul(m[3]) : 0});
        } else {
            members.push_back({type, type == "ushort" ? sizeof(uint16_t) : sizeof(TListBoxRec)});
        }
    }
    return members;
}

}  // namespace

TEST_F(EveryKindResource, TheLoadedDialogDrawsAsTheDesignTried) {
    MakeDesign();
    std::unique_ptr<TDialog> loaded = WrittenAndLoaded("EVERY");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetBounds(), TRect(0, 0, 80, 22));
    EXPECT_EQ(loaded->Title, "Every kind");
    TRect onScreen = Design().ProtoDialog()->GetBounds();
    onScreen.Move(0, 1);  // the desktop starts on row 1
    std::vector<TScreenCell> tried, shown;
    app.RunSteps({
        [&] { term.PushKey(kbF9); },
        [&] {
            ASSERT_TRUE(Design().TryMode());
            tried = CellsOf(term, onScreen);
            term.PushKey(kbEsc);
        },
        [&] {
            ASSERT_FALSE(Design().TryMode());
            GiveTheDesignsWords(*loaded);
            TProgram::DeskTop->Insert(loaded.get());
        },
        [&] {
            shown = CellsOf(term, onScreen);
            TProgram::DeskTop->Delete(loaded.get());
        },
    });
    ASSERT_EQ(tried.size(), shown.size());
    const int width = onScreen.B.X - onScreen.A.X;
    for (size_t i = 0; i < tried.size(); ++i)
        EXPECT_EQ(tried[i], shown[i])
            << "cell " << onScreen.A.X + int(i) % width << "," << onScreen.A.Y + int(i) / width;
}

TEST_F(EveryKindResource, TheDataRecordHoldsTheGeneratedDataRecsMembers) {
    MakeDesign();
    std::unique_ptr<TDialog> loaded = WrittenAndLoaded("EVERY");
    ASSERT_NE(loaded, nullptr);
    TSourceFile sink;
    sink.CaptureInMemory();
    EmitSource(*Design().ProtoDialog(), sink);
    const std::string source = sink.Captured;
    sink.Close();

    // The members follow the controls as they are written, back to front;
    // so do the loaded dialog's views that hold data.
    std::vector<TDataMember> members = DataRecMembers(source);
    std::vector<TView*> holders;
    std::vector<TView*> views = SubviewsOf(*loaded);
    for (auto v = views.rbegin(); v != views.rend(); ++v)
        if ((*v)->DataSize() > 0)
            holders.push_back(*v);
    ASSERT_EQ(members.size(), 4u) << "the input line, the two clusters, the list box\n" << source;
    ASSERT_EQ(holders.size(), members.size());
    size_t generated = 0;
    for (size_t i = 0; i < members.size(); ++i) {
        const TDataMember& m = members[i];
        TView& view = *holders[i];
        SCOPED_TRACE(m.Type + " member " + std::to_string(i));
        generated += m.Size;
        if (m.Type == "char") {
            ASSERT_EQ(typeid(view), typeid(TInputLine));
            // A length byte and the 30 characters the line takes.
            EXPECT_EQ(static_cast<TInputLine&>(view).MaxLen, 30);
            EXPECT_EQ(view.DataSize(), m.Size);
        } else if (m.Type == "ushort") {
            EXPECT_TRUE(typeid(view) == typeid(TCheckBoxes) ||
                        typeid(view) == typeid(TRadioButtons))
                << typeid(view).name();
            EXPECT_EQ(view.DataSize(), m.Size);
        } else {
            ASSERT_EQ(typeid(view), typeid(TListBox));
            EXPECT_EQ(view.DataSize(), m.Size);
        }
    }
    EXPECT_EQ(loaded->DataSize(), generated) << source;
}

TEST_F(EveryKindResource, OnlyFrameworkClassesAndTheLabelsLinkToTheCopies) {
    MakeDesign();
    ASSERT_NE(DesignBoxes, nullptr);
    std::unique_ptr<TDialog> plain(MakePlainCopy(*Design().ProtoDialog()));
    const std::vector<std::type_index> framework = {
        typeid(TFrame),   typeid(TStaticText), typeid(TButton),     typeid(TInputLine),
        typeid(THistory), typeid(TLabel),      typeid(TCheckBoxes), typeid(TRadioButtons),
        typeid(TListBox), typeid(TScrollBar)};
    std::vector<TView*> views = SubviewsOf(*plain);
    // Front first: the controls in the design's order, the attached views of
    // each in front of its copy (the one answering first nearest the copy:
    // the line's label was inserted after its history), the frame behind.
    const std::vector<std::type_index> order = {
        typeid(TScrollBar),  typeid(TListBox),    typeid(TRadioButtons), typeid(TLabel),
        typeid(TCheckBoxes), typeid(THistory),    typeid(TLabel),        typeid(TInputLine),
        typeid(TButton),     typeid(TStaticText), typeid(TFrame)};
    std::vector<std::type_index> got;
    for (TView* v : views) got.emplace_back(typeid(*v));
    EXPECT_EQ(got.size(), order.size()) << "ten controls and the frame";
    for (size_t i = 0; i < std::min(got.size(), order.size()); ++i)
        EXPECT_EQ(got[i], order[i]) << i << ": " << got[i].name();
    TCheckBoxes* boxes = nullptr;
    TInputLine* line = nullptr;
    std::vector<TLabel*> labels;
    for (TView* v : views) {
        const TView& view = *v;
        EXPECT_NE(std::find(framework.begin(), framework.end(), std::type_index(typeid(view))),
                  framework.end())
            << typeid(view).name();
        if (typeid(view) == typeid(TCheckBoxes))
            boxes = static_cast<TCheckBoxes*>(v);
        else if (typeid(view) == typeid(TInputLine))
            line = static_cast<TInputLine*>(v);
        else if (typeid(view) == typeid(TLabel))
            labels.push_back(static_cast<TLabel*>(v));
    }
    ASSERT_NE(boxes, nullptr);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(labels.size(), 2u);
    for (TLabel* label : labels) {
        SCOPED_TRACE(label->Text);
        if (label->Text == "O~p~tions:") {
            EXPECT_EQ(label->Link, boxes);
            EXPECT_EQ(label->NextView(), boxes) << "directly in front of its cluster";
        } else {
            EXPECT_EQ(label->Text, "~N~ame:");
            EXPECT_EQ(label->Link, line);
        }
        EXPECT_NE(label->Link, static_cast<TView*>(DesignBoxes)) << "not the design's cluster";
    }
    EXPECT_EQ(boxes->GetBounds(), DesignBoxes->GetBounds());
}
