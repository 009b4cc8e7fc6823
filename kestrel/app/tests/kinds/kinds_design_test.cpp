// A design holding check boxes, radio buttons and a list box with its scroll
// bar, made through the property dialogs on the real application: its
// generated source and its design-file bytes against the golden files written
// from the layouts, and a save, load, save round trip that gives the same
// bytes with new filler words.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hex_file.h"
#include "kestrel/proto_check_boxes.h"
#include "kestrel/proto_list_box.h"
#include "kestrel/proto_radio_buttons.h"
#include "kestrel/source_writer.h"
#include "kind_entries.h"
#include "kind_test_support.h"
#include "tv/file_streams.h"
#include "tv/string_collection.h"

namespace {

class KindsDesign : public KindTest {
protected:
    KindsDesign() { Design().FillerRandom = TCountingRandom{}; }

    // The design: the dialog "Kinds" at (0,0)-(80,20); check boxes moved to
    // (3,2), radio buttons to (30,2); the list box where Add puts it.
    void Build() {
        app.RunSteps({
            [&] {
                Design().ProtoDialog->Locate(TRect(0, 0, 80, 20));
                Design().ProtoDialog->Title = "Kinds";
                app.Post(cmAddCheckBoxes);
                TypeClusterEntry(term, {{0, 2}, {"~O~ne", "~T~wo", "Th~r~ee"}, "", "2", "", ""},
                                 false);
            },
            [&] {
                Design().ProtoDialog->First()->MoveTo(3, 2);
                app.Post(cmAddRadioButtons);
                TypeClusterEntry(
                    term, {{1}, {"~L~eft", "~C~entre", "~R~ight"}, "", "", "", "", "hcDragging"},
                    true);
            },
            [&] {
                Design().ProtoDialog->First()->MoveTo(30, 2);
                app.Post(cmAddListBox);
                TypeListBoxEntry(term, {"5", "30", "2", true, ""});
            },
        });
        ListBox = dynamic_cast<TProtoListBox*>(Design().ProtoDialog->First());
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

const std::vector<uint8_t> signature = {0xCD, 0xAB, 0x34, 0x12};

TEST_F(KindsDesign, TheDesignStreamIsTheGoldenDesignFileAfterItsSignature) {
    Build();
    ASSERT_NE(ListBox, nullptr);
    ASSERT_EQ(Words(*ListBox).size(), 20u) << "twenty different words, none dropped";
    std::vector<uint8_t> golden =
        ReadHexFile(std::string(KESTREL_CONTROLS_TEST_DATA) + "/kinds_design.dlg.hex");
    ASSERT_GT(golden.size(), signature.size());
    EXPECT_EQ(std::vector<uint8_t>(golden.begin(), golden.begin() + 4), signature);
    std::vector<uint8_t> expected(golden.begin() + 4, golden.end());
    EXPECT_EQ(Hex(Stream(Design().ProtoDialog)), Hex(expected));
}

TEST_F(KindsDesign, TheSourceIsTheGoldenFile) {
    Build();
    ASSERT_NE(ListBox, nullptr);
    TDesignState& d = Design();
    d.SourceFile.CaptureInMemory();
    EmitSource(d.ProtoDialog);
    std::string written = d.SourceFile.Captured;
    d.SourceFile.Close();
    EXPECT_EQ(written, ReadGolden("files/kinds_design.src"));
}

TEST_F(KindsDesign, SaveLoadSaveGivesTheSameBytesAndNewWords) {
    Build();
    ASSERT_NE(ListBox, nullptr);
    std::vector<uint8_t> first = Stream(Design().ProtoDialog);
    std::vector<std::string> words = Words(*ListBox);
    TMemoryStream in(first.data(), first.size());
    std::unique_ptr<TProtoDialog> loaded(in.GetAs<TProtoDialog>());
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(in.Status, stOk);
    auto* box = dynamic_cast<TProtoListBox*>(loaded->First());
    ASSERT_NE(box, nullptr);
    EXPECT_NE(Words(*box), words) << "new filler words";
    EXPECT_EQ(Words(*box).size(), words.size());
    EXPECT_EQ(Hex(Stream(loaded.get())), Hex(first));
}

}  // namespace
