// The source writer on the dialog under design: the frame of the file
// against golden files (no controls, a zoomed dialog, a title that needs
// escaping), the order of the controls' blocks, the dataRec lines, the field
// counter, and the run's error reports.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "file_contents.h"
#include "kestrel/commands.h"
#include "kestrel/design_control.h"
#include "kestrel/design_state.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/source_file.h"
#include "kestrel/source_writer.h"
#include "scripted_app.h"
#include "tv/fake_terminal.h"

namespace {

std::string Golden(const std::string& name) {
    return ReadAll(std::string(KESTREL_SOURCE_GOLDEN) + "/" + name);
}

// A control that writes one marked line for its turn and appends a member
// line; with a link it is attached, as a label is, and writes after it.
class TFakeControl : public TView, public TDesignControl {
public:
    TFakeControl(const char* aName, std::vector<std::string>& aLog, TFakeControl* aLink = nullptr)
        : TView(TRect(1, 1, 3, 2)),
          TDesignControl(*this, TDesignForm{.Attached = aLink != nullptr}),
          Name(aName),
          Log(aLog),
          Link(aLink) {}
    void WriteCode(TSourceFile& out) override {
        Log.push_back(Link != nullptr ? Name + " for " + Link->Name : Name);
        out.WriteLine(std::string("// ") + Name);
        if (Link == nullptr)
            out.DataRecLines.push_back("ushort " + Name + ";");
    }
    std::unique_ptr<TView> MakeCopy() const override { return nullptr; }
    const TView* WritesAfter() const override { return Link; }
    std::string Name;
    std::vector<std::string>& Log;
    TFakeControl* Link;
};

class SourceWriter : public ::testing::Test {
protected:
    SourceWriter() {
        unsetenv("KESTREL_LOW_MEMORY");
        term.Install();
        app = new TScripted<TApplication>();
        app->InitViews();
        design.StartDesign(TProgram::DeskTop);
    }
    ~SourceWriter() override {
        design.EndDesign();
        delete app;
        InstallHost(nullptr, nullptr, nullptr);
    }
    static std::string Emitted() {
        TSourceFile sink;
        sink.CaptureInMemory();
        EmitSource(*Design().ProtoDialog(), sink);
        EXPECT_TRUE(sink.Close());
        return sink.Captured;
    }
    // Runs action inside the event loop; true when a box showing `text` was
    // open afterwards. The box is answered with Enter, and no second one may
    // follow.
    bool Shows(std::function<void()> action, const std::string& text) {
        bool seen = false;
        app->Do(std::move(action));
        app->Do([&] { seen = app->FindRow(text) >= 0; });
        app->Key(kbEnter);
        app->Do([&] { EXPECT_LT(app->FindRow("Error"), 0) << "one report only"; });
        app->Command(cmQuit);
        app->Run();
        EXPECT_FALSE(app->RanDry);
        return seen;
    }
    FakeTerminal term;
    TDesignState design;
    TScripted<TApplication>* app;
    std::vector<std::string> log;
};

TEST_F(SourceWriter, NoControlsWritesTheFrameOnly) {
    Design().ProtoDialog()->Locate(TRect(12, 3, 52, 15));
    EXPECT_FALSE(HasControls(Design().ProtoDialog()));
    EXPECT_EQ(Emitted(), Golden("no_controls.src"));
}

TEST_F(SourceWriter, AZoomedDialogIsWrittenWithItsBoundsBeforeZooming) {
    Design().ProtoDialog()->ZoomRect = TRect(5, 2, 45, 12);
    Design().ProtoDialog()->Title.clear();
    ASSERT_TRUE(Design().ProtoDialog()->IsDesignZoomed());
    EXPECT_EQ(Emitted(), Golden("zoomed_untitled.src"));
}

TEST_F(SourceWriter, TheTitleIsQuotedSoThatTheSourceCompiles) {
    Design().ProtoDialog()->Locate(TRect(0, 0, 30, 8));
    Design().ProtoDialog()->Title = "Say \"hi\" to C:\\";
    EXPECT_EQ(Emitted(), Golden("title_quotes_backslash.src"));
}

TEST_F(SourceWriter, ControlsAreWrittenBackToFrontEachFollowedByItsLabels) {
    auto* first = new TFakeControl("first", log);
    auto* second = new TFakeControl("second", log);
    Design().ProtoDialog()->Insert(first);
    Design().ProtoDialog()->Insert(new TFakeControl("behind", log, second));
    Design().ProtoDialog()->Insert(second);
    Design().ProtoDialog()->Insert(new TFakeControl("label", log, first));
    Design().ProtoDialog()->Insert(new TFakeControl("front", log, second));  // frontmost
    ASSERT_TRUE(HasControls(Design().ProtoDialog()));
    TSourceFile sink;
    sink.CaptureInMemory();
    EmitSource(*Design().ProtoDialog(), sink);
    const std::string out = sink.Captured;
    // Labels write nothing in their own turn; several after one control go
    // front to back, as the dialog holds them.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "label for first", "second",
                                             "front for second", "behind for second"}));
    EXPECT_NE(out.find("// first\r\n// label\r\n// second\r\n// front\r\n// behind\r\n"
                       "dlg->selectNext(False);\r\n"),
              std::string::npos)
        << out;
    // The members keep their order.
    EXPECT_NE(out.find("struct dataRec\r\n{\r\n    ushort first;\r\n    ushort second;\r\n};\r\n"
                       "#pragma pack(pop)\r\n\r\n"),
              std::string::npos)
        << out;
    // The lines last one run: the next run on the same sink starts empty.
    sink.CaptureInMemory();
    EmitSource(*Design().ProtoDialog(), sink);
    EXPECT_EQ(sink.Captured, out);
    EXPECT_TRUE(sink.Close());
}

TEST_F(SourceWriter, WithoutControlsTheCommandAsksNothing) {
    app->Do([] { WriteSource(); });
    app->Do([&] { EXPECT_LT(app->FindRow("Save source code as"), 0); });
    app->Command(cmQuit);
    app->Run();
    EXPECT_FALSE(app->RanDry) << "no dialog waited for input";
}

TEST_F(SourceWriter, WritingStartsTheFieldNamesAgain) {
    for (int i = 0; i < 7; ++i) NextFieldName();
    ASSERT_EQ(Design().FieldCounter(), 7);
    const std::string path = ::testing::TempDir() + "field_counter.SRC";
    app->Do([&] { EXPECT_TRUE(WriteSourceTo(path)); });
    app->Command(cmQuit);
    app->Run();
    EXPECT_EQ(Design().FieldCounter(), 0);
    EXPECT_EQ(NextFieldName(), "Field1");
    EXPECT_EQ(ReadAll(path), Emitted());
    std::remove(path.c_str());
}

TEST_F(SourceWriter, AFileThatCannotBeCreatedIsReportedAsNotOpened) {
    EXPECT_TRUE(
        Shows([] { EXPECT_FALSE(WriteSourceTo("/no-dir/x.SRC")); }, "Error opening /no-dir/x.SRC"));
}

TEST_F(SourceWriter, ANameLongerThan255IsRefusedNotCut) {
    // A valid path of 300 characters: only its length is wrong.
    std::string name;
    while (name.size() < 292) name += "./";
    name = ::testing::TempDir() + name + "long.SRC";
    EXPECT_TRUE(Shows([&] { EXPECT_FALSE(WriteSourceTo(name)); }, "Error opening"));
    EXPECT_FALSE(std::ifstream(::testing::TempDir() + "long.SRC").good());
}

TEST_F(SourceWriter, AFullDiskIsReportedOnceAfterTheRun) {
    Design().ProtoDialog()->Insert(new TFakeControl("only", log));
    EXPECT_TRUE(Shows([] { EXPECT_FALSE(WriteSourceTo("/dev/full")); }, "Error writing /dev/full"));
    EXPECT_EQ(log, std::vector<std::string>{"only"}) << "the run went on to its end";
}

}  // namespace
