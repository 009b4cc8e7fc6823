// A design of static texts on the real application: saved with F2, emptied
// with New, loaded with F3 and written with Operations|Write source code.
// The screen after loading is the screen before saving, and the generated
// file is the golden one written from the layout; a small design's file is
// compared byte for byte with its golden file.
#include <fstream>
#include <sstream>

#include "file_contents.h"
#include "hex_file.h"
#include "kestrel/commands.h"
#include "kestrel/proto_background.h"
#include "kestrel/proto_dialog.h"
#include "workbench_fixture.h"

namespace {

struct Text {
    const char* text;
    const char* width;  // empty: keep the proposed value
    const char* height;
    const char* className;
    TPoint origin;  // where the user moves it
};

class RoundTrip : public Workbench {
protected:
    void Add(const Text& t) {
        TTestWorkbench& app = App();
        app.Command(cmAddStaticText);
        app.Key(kbCtrlY);
        app.Text(t.text);
        app.Key(kbTab);
        app.Text(t.width);
        app.Key(kbTab);
        app.Text(t.height);
        app.Key(kbTab);
        app.Text(t.className);
        app.Key(kbEnter);
        app.Do([t] { Design().ProtoDialog()->First()->MoveTo(t.origin.X, t.origin.Y); });
    }
    void TypeName(const std::string& name) {
        App().Key(kbCtrlY);
        App().Text(name);
        App().Key(kbEnter);
    }
    std::vector<std::string> Screen() {
        std::vector<std::string> rows;
        for (int y = 0; y < 25; ++y) rows.push_back(App().Row(y));
        return rows;
    }
    std::string Path(const std::string& rel) const { return dir + "/" + rel; }
};

TEST_F(RoundTrip, StaticTextsSavedLoadedAndWrittenAsSource) {
    const Text texts[] = {
        {"~Name~", "", "", "", {3, 2}},
        {"", "", "", "", {3, 4}},
        {"The quick brown fox jumps", "10", "3", "", {3, 6}},
        {"Say \"hi\" \\ bye", "", "", "TMyText", {3, 10}},
        {"C:\\", "", "", "", {3, 12}},
        {"already \\\" escaped", "", "", "", {3, 14}},
    };
    TTestWorkbench& app = App();
    app.Do([] {
        Design().ProtoDialog()->Locate(TRect(2, 1, 62, 21));
        Design().ProtoDialog()->Title = "Texts";
    });
    for (const Text& t : texts) Add(t);
    std::vector<std::string> before, after;
    app.Do([&] { before = Screen(); });
    app.Key(kbF2);
    TypeName("texts");
    app.Command(cmNew);
    app.Do([&] { EXPECT_EQ(Design().ProtoDialog()->First(), Design().ProtoDialog()->Background); });
    app.Key(kbF3);
    TypeName("texts");
    app.Do([&] { after = Screen(); });
    app.Command(cmWriteSource);
    app.Do([&] { EXPECT_GE(app.FindRow("Save source code as"), 0); });
    TypeName("texts");
    RunToEnd();
    EXPECT_EQ(after, before) << "the loaded design looks as the saved one";
    EXPECT_EQ(ReadAll(Path("texts.SRC")),
              ReadAll(std::string(KESTREL_SOURCE_GOLDEN) + "/static_texts.src"));
}

TEST_F(RoundTrip, ASmallDesignFileByteForByte) {
    TTestWorkbench& app = App();
    app.Do([] {
        Design().ProtoDialog()->Locate(TRect(2, 1, 42, 13));
        Design().ProtoDialog()->Title = "Ab";
        Design().ProtoDialog()->Background->Locate(TRect(1, 1, 39, 11));
    });
    Add({"~H~i", "", "", "", {5, 3}});
    app.Key(kbF2);
    TypeName("small");
    RunToEnd();
    const std::string saved = ReadAll(Path("small.DLG"));
    const std::vector<uint8_t> golden =
        ReadHexFile(std::string(KESTREL_APP_TEST_DATA) + "/small_design.dlg.hex");
    EXPECT_EQ(Hex(std::vector<uint8_t>(saved.begin(), saved.end())), Hex(golden));
}

}  // namespace
