// A design holding check boxes, radio buttons and a list box with its scroll
// bar, made through the property dialogs on the real application: its
// generated source and its design-file bytes against the golden files written
// from the layouts, and a save, load, save round trip that gives the same
// bytes and the same filler words.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hex_file.h"
#include "kestrel/design_file.h"
#include "kestrel/plain_copy.h"
#include "kestrel/proto_check_boxes.h"
#include "kestrel/proto_list_box.h"
#include "kestrel/proto_radio_buttons.h"
#include "kestrel/source_file.h"
#include "kestrel/source_writer.h"
#include "kind_entries.h"
#include "kind_test_support.h"
#include "tv/check_boxes.h"
#include "tv/dialog.h"
#include "tv/file_streams.h"
#include "tv/radio_buttons.h"
#include "tv/string_collection.h"

namespace {

class KindsDesign : public KindTest {
protected:
    // The design: the dialog "Kinds" at (0,0)-(80,20); check boxes moved to
    // (3,2), radio buttons to (30,2); the list box where Add puts it.
    void Build() {
        app.RunSteps({
            [&] {
                Design().ProtoDialog()->Locate(TRect(0, 0, 80, 20));
                Design().ProtoDialog()->Title = "Kinds";
                app.Post(cmAddCheckBoxes);
                TypeClusterEntry(term, {{0, 2}, {"~O~ne", "~T~wo", "Th~r~ee"}, "", "2", "", ""},
                                 false);
            },
            [&] {
                Design().ProtoDialog()->First()->MoveTo(3, 2);
                app.Post(cmAddRadioButtons);
                TypeClusterEntry(
                    term, {{1}, {"~L~eft", "~C~entre", "~R~ight"}, "", "", "", "", "hcDragging"},
                    true);
            },
            [&] {
                Design().ProtoDialog()->First()->MoveTo(30, 2);
                app.Post(cmAddListBox);
                TypeListBoxEntry(term, {"5", "30", "2", true, ""});
            },
        });
        ListBox = dynamic_cast<TProtoListBox*>(Design().ProtoDialog()->First());
        ASSERT_NE(ListBox, nullptr);
    }
    static std::vector<uint8_t> Stream(TProtoDialog* d) {
        TMemoryStream s;
        s.Put(d);
        EXPECT_EQ(s.Status, stOk);
        return {s.Data().begin(), s.Data().end()};
    }
    static std::vector<std::string> Words(const TListBox& b) {
        std::vector<std::string> w;
        auto* list = static_cast<TStringCollection*>(b.List);
        for (int i = 0; list != nullptr && i < list->Count(); ++i) w.push_back(list->StrAt(i));
        return w;
    }

    TProtoListBox* ListBox = nullptr;
};

std::vector<uint8_t> Golden() {
    return ReadHexFile(std::string(KESTREL_CONTROLS_TEST_DATA) + "/kinds_design.dlg.hex");
}

TEST_F(KindsDesign, TheDesignFileIsTheGoldenOne) {
    Build();
    ASSERT_NE(ListBox, nullptr);
    ASSERT_EQ(Words(*ListBox).size(), 20u) << "twenty different words, none dropped";
    TMemoryStream s;
    WriteDesign(s, Design().ProtoDialog());
    ASSERT_EQ(s.Status, stOk);
    EXPECT_EQ(Hex({s.Data().begin(), s.Data().end()}), Hex(Golden()));
}

// Damage the reader must refuse: the load fails and nothing is made.
TEST_F(KindsDesign, DamagedDesignFilesAreNotRead) {
    const std::vector<uint8_t> good = Golden();
    ASSERT_FALSE(good.empty());
    {
        TMemoryStream in(good.data(), good.size());
        EXPECT_EQ(ReadDesign(in).Result, TDesignReadResult::Ok) << "the golden file reads";
    }
    // The offsets follow the annotated golden file: the signature (4), the
    // dialog's type and view (24), the subview count (2), the list box's
    // type and view (24) and list viewer (12), its list (2) and byte (1).
    const size_t listBox = 4 + 24 + 2;
    const size_t list = listBox + 24 + 12;
    const size_t props = list + 2 + 1;
    const size_t bar = props + 93;
    const size_t barRef = bar + 24 + 10 + 5;
    auto damaged = [&](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> d = good;
        for (size_t i = 0; i < bytes.size(); ++i) d[at + i] = bytes[i];
        return d;
    };
    ASSERT_EQ(good[bar], 0xFD) << "the scroll bar's type";
    ASSERT_EQ(good[barRef], 1) << "the scroll bar's reference to the list box";
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"a scroll bar that points at no list box", damaged(barRef, {0, 0})},
        {"a scroll bar that points at the radio buttons", damaged(barRef, {3, 0})},
        {"a list box that points at no scroll bar", damaged(list - 12 + 2, {0, 0})},
        {"a stored list", damaged(list, {0x10, 0})},
        {"a list box's height of 60", damaged(props, {60, 0, 0, 0})},
        // The view's own fields must agree with the record they come from.
        {"a list box taller than its record", damaged(listBox + 8, {0x11, 0x41})},
        {"a list box wider than its record", damaged(listBox + 6, {31, 0})},
        {"a list box of more columns than its record", damaged(list - 8, {0x30, 0x75})},
        {"the record cut short", std::vector<uint8_t>(good.begin(), good.end() - 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMemoryStream in(c.bytes.data(), c.bytes.size());
        TDesignRead read = ReadDesign(in);
        EXPECT_EQ(read.Result, TDesignReadResult::ReadError);
        EXPECT_EQ(read.Dialog, nullptr);
    }
}

TEST_F(KindsDesign, TheSourceIsTheGoldenFile) {
    Build();
    ASSERT_NE(ListBox, nullptr);
    TSourceFile sink;
    sink.CaptureInMemory();
    EmitSource(*Design().ProtoDialog(), sink);
    std::string written = sink.Captured;
    sink.Close();
    EXPECT_EQ(written, ReadGolden("files/kinds_design.src"));
}

// The resource writer's plain copy: every kind as its plain class, and the
// list box's scroll bar copied once, tied to the list box's copy.
TEST_F(KindsDesign, ThePlainCopyHoldsThePlainViewsAndOneScrollBar) {
    Build();
    ASSERT_NE(ListBox, nullptr);
    std::unique_ptr<TDialog> plain(MakePlainCopy(*Design().ProtoDialog()));
    ASSERT_NE(plain, nullptr);
    std::vector<const std::type_info*> types;
    TListBox* box = nullptr;
    std::vector<TScrollBar*> bars;
    for (TView* v = plain->First(); v != nullptr; v = v->NextView()) {
        types.push_back(&typeid(*v));
        if (auto* b = dynamic_cast<TListBox*>(v))
            box = b;
        if (auto* b = dynamic_cast<TScrollBar*>(v))
            bars.push_back(b);
    }
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(bars.size(), 1u) << "exactly one scroll-bar copy";
    EXPECT_EQ(box->VScrollBar, bars[0]);
    EXPECT_EQ(typeid(*bars[0]), typeid(TScrollBar));
    EXPECT_EQ(bars[0]->GetBounds(), ListBox->ScrollBar()->GetBounds());
    // Front to back: the bar in front of its list box, then the clusters,
    // then the frame.
    ASSERT_GE(types.size(), 4u);
    EXPECT_EQ(*types[0], typeid(TScrollBar));
    EXPECT_EQ(*types[1], typeid(TListBox));
    EXPECT_EQ(*types[2], typeid(TRadioButtons));
    EXPECT_EQ(*types[3], typeid(TCheckBoxes));
}

TEST_F(KindsDesign, SaveLoadSaveGivesTheSameBytesAndWords) {
    Build();
    ASSERT_NE(ListBox, nullptr);
    std::vector<uint8_t> first = Stream(Design().ProtoDialog());
    std::vector<std::string> words = Words(*ListBox);
    TMemoryStream in(first.data(), first.size());
    std::unique_ptr<TProtoDialog> loaded(in.GetAs<TProtoDialog>());
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(in.Status, stOk);
    auto* box = dynamic_cast<TProtoListBox*>(loaded->First());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Words(*box), words) << "the words follow the record";
    EXPECT_EQ(Hex(Stream(loaded.get())), Hex(first));
}

}  // namespace
