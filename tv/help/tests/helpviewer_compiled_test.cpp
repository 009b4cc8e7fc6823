// The help window on a help file that helpc compiled from
// tests/data/viewer_sample.txt at build time.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "script_app.h"
#include "tv/file_streams.h"
#include "tv/help/helpwindow.h"
#include "tv/keys.h"

#ifndef VIEWER_SAMPLE_HLP
#error "VIEWER_SAMPLE_HLP must name the help file compiled from tests/data/viewer_sample.txt"
#endif

namespace {

class THelpApp : public TScriptApp {
public:
    TPalette GetPalette() const override { return HelpAppPalette(apColor); }
};

// The viewer of the centred 50x18 window starts at screen (17,4).
std::string ViewRow(int line) {
    std::string s = TScriptApp::Row(4 + line, 17, 46);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

TEST(CompiledHelpFile, ShowsItsTopicAndFollowsACrossReference) {
    THelpApp app;
    auto file = std::make_unique<THelpFile>(new TDosStream(VIEWER_SAMPLE_HLP, stOpenRead));
    ASSERT_EQ(file->Stream->Status, stOk);
    auto* w = new THelpWindow(file.release(), 1);
    app.DeskTop->Insert(w);
    EXPECT_EQ(ViewRow(0), "Welcome. Read Saving a design or Loading.");
    EXPECT_EQ(ViewRow(1), "");
    EXPECT_EQ(ViewRow(2), "  F2   Save");             // unwrapped lines keep their blanks
    EXPECT_EQ(TScriptApp::AttrAt(17 + 14, 4), 0x1E);  // "Saving a design", selected
    EXPECT_EQ(TScriptApp::AttrAt(17 + 33, 4), 0x3E);  // "Loading"
    app.Key(kbTab);
    app.Key(kbEnter);
    app.DeliverScript();
    EXPECT_EQ(ViewRow(0), "Load reads a design file.");
    delete w;
}

}  // namespace
