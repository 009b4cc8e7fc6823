// The help window on a help file built by the writer: the topic shown wrapped,
// cross references selected with Tab and Shift-Tab and followed with Enter or
// a double click, scrolling by keys and by the scroll bar, the "no help" topic
// for a missing context or a damaged file, and closing.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "script_app.h"
#include "tv/file_streams.h"
#include "tv/help/helpwindow.h"
#include "tv/help/helpwriter.h"
#include "tv/keys.h"
#include "tv/scroll_bar.h"

namespace {

// A wrapped paragraph whose "{text:context}" parts become cross references.
void AddLinked(THelpTopic& topic, std::size_t& offset, const std::string& marked) {
    std::string text;
    for (std::size_t i = 0; i < marked.size(); ++i) {
        if (marked[i] != '{') {
            text += marked[i];
            continue;
        }
        const std::size_t colon = marked.find(':', i);
        const std::size_t close = marked.find('}', i);
        const std::string shown = marked.substr(i + 1, colon - i - 1);
        const auto target = uint16_t(std::stoi(marked.substr(colon + 1, close - colon - 1)));
        topic.AddCrossRef({target, uint32_t(offset + text.size()), uint8_t(shown.size())});
        text += shown;
        i = close;
    }
    topic.AddParagraph({true, text});
    offset += text.size();
}

std::string SampleHelpFile() {
    std::map<uint16_t, THelpTopic> topics;
    std::size_t at = 0;
    AddLinked(topics[1], at,
              "The designer lays out dialog boxes. Read {Saving:2} first, then {Loading:3}.\n");
    AddLinked(topics[1], at, "The last link is {Index:4}.");
    at = 0;
    AddLinked(topics[2], at, "Saving writes the design file. Back to the {start:1}.");
    at = 0;
    AddLinked(topics[3], at, "Loading reads a design file.");
    at = 0;
    std::string longText;
    for (int i = 1; i <= 40; ++i) longText += "Line " + std::to_string(i) + "\n";
    AddLinked(topics[4], at, longText + "{Far away:1}");
    std::string bytes, error;
    EXPECT_TRUE(BuildHelpFile(topics, bytes, error)) << error;
    return bytes;
}

// The application palette with the help entries, as an application that
// shows help has it.
class THelpApp : public TScriptApp {
public:
    TPalette GetPalette() const override { return HelpAppPalette(apColor); }
};

// The window is 50x18, centred on the 80x23 desktop below the menu line:
// screen (15,3)-(65,21). The viewer fills (17,4)-(63,20), 46 columns by 16
// lines; the vertical bar is column 64, rows 4 to 19.
constexpr int viewX = 17, viewY = 4, barX = 64, barBottom = 19;

class HelpWindow : public ::testing::Test {
protected:
    THelpApp app;
    std::string bytes = SampleHelpFile();
    THelpWindow* Open(uint16_t context, const std::string& file) {
        auto* hf = new THelpFile(new TMemoryStream(file.data(), file.size()));
        auto* w = new THelpWindow(hf, context);
        app.DeskTop->Insert(w);
        return w;
    }
    void Pump() {
        app.DeliverScript();
        EXPECT_FALSE(app.RanDry);
    }
    static std::string ViewRow(int line) { return TScriptApp::Row(viewY + line, viewX, 46); }
    static std::string Trimmed(std::string s) {
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
};

TEST_F(HelpWindow, ShowsTheTopicWrappedWithItsCrossReferencesInTheirColours) {
    THelpWindow* w = Open(1, bytes);
    EXPECT_EQ(w->GetBounds(), TRect(15, 2, 65, 20));
    EXPECT_NE(TScriptApp::Row(3, 15, 50).find(" Help "), std::string::npos);
    // 46 columns: the first paragraph breaks after "Read".
    EXPECT_EQ(Trimmed(ViewRow(0)), "The designer lays out dialog boxes. Read");
    EXPECT_EQ(Trimmed(ViewRow(1)), "Saving first, then Loading.");
    EXPECT_EQ(Trimmed(ViewRow(2)), "");
    EXPECT_EQ(Trimmed(ViewRow(3)), "The last link is Index.");
    // Text 30h, the selected (first) reference 1Eh, the others 3Eh.
    EXPECT_EQ(TScriptApp::AttrAt(viewX, viewY), 0x30);
    EXPECT_EQ(TScriptApp::AttrAt(viewX, viewY + 1), 0x1E);  // "Saving"
    EXPECT_EQ(TScriptApp::AttrAt(viewX + 5, viewY + 1), 0x1E);
    EXPECT_EQ(TScriptApp::AttrAt(viewX + 6, viewY + 1), 0x30);   // the blank after it
    EXPECT_EQ(TScriptApp::AttrAt(viewX + 19, viewY + 1), 0x3E);  // "Loading"
    // The frame of the active window: 3Fh.
    EXPECT_EQ(TScriptApp::AttrAt(15, 3), 0x3F);
}

TEST_F(HelpWindow, AResizedWindowWrapsTheTopicForItsNewWidth) {
    THelpWindow* w = Open(1, bytes);
    // 20 columns wider: the viewer is 66 columns, screen (17,4)-(83,...).
    w->Locate(TRect(15, 2, 85, 20));
    EXPECT_EQ(w->Viewer->Size.X, 66);
    EXPECT_EQ(Trimmed(TScriptApp::Row(viewY, viewX, 63)),
              "The designer lays out dialog boxes. Read Saving first, then");
    EXPECT_EQ(Trimmed(TScriptApp::Row(viewY + 1, viewX, 63)), "Loading.");
    // The cross references move with the text.
    EXPECT_EQ(TScriptApp::AttrAt(viewX + 41, viewY), 0x1E);  // "Saving"
    EXPECT_EQ(TScriptApp::AttrAt(viewX, viewY + 1), 0x3E);   // "Loading"
    app.Key(kbTab);
    app.Key(kbEnter);
    Pump();
    EXPECT_EQ(Trimmed(ViewRow(0)), "Loading reads a design file.");
}

TEST_F(HelpWindow, TabAndShiftTabMoveTheSelectionRoundTheTopic) {
    THelpWindow* w = Open(1, bytes);
    struct Case {
        uint16_t key;
        int selected;
    } cases[] = {{kbTab, 2}, {kbTab, 3}, {kbTab, 1}, {kbShiftTab, 3}, {kbShiftTab, 2}};
    for (const Case& c : cases) {
        app.Key(c.key);
        Pump();
        EXPECT_EQ(w->Viewer->Selected, c.selected);
    }
    // "Loading" (the second) is highlighted now, "Saving" is not.
    EXPECT_EQ(TScriptApp::AttrAt(viewX + 19, viewY + 1), 0x1E);
    EXPECT_EQ(TScriptApp::AttrAt(viewX, viewY + 1), 0x3E);
}

TEST_F(HelpWindow, TabThenEnterFollowsTheSelectedCrossReference) {
    Open(1, bytes);
    app.Key(kbTab);    // Loading
    app.Key(kbEnter);  // topic 3
    Pump();
    EXPECT_EQ(Trimmed(ViewRow(0)), "Loading reads a design file.");
    // Back and forth: from topic 1 the first reference leads to topic 2,
    // whose only reference leads back.
    app.Key(kbEnter);  // topic 3 has no reference: nothing happens
    Pump();
    EXPECT_EQ(Trimmed(ViewRow(0)), "Loading reads a design file.");
}

TEST_F(HelpWindow, ADoubleClickFollowsACrossReferenceAndASingleClickSelectsIt) {
    THelpWindow* w = Open(1, bytes);
    app.Click(viewX + 20, viewY + 1);  // on "Loading"
    Pump();
    EXPECT_EQ(w->Viewer->Selected, 2);
    EXPECT_EQ(Trimmed(ViewRow(0)), "The designer lays out dialog boxes. Read");
    app.MouseDown(viewX + 2, viewY + 1, true);  // double click on "Saving"
    app.MouseUp(viewX + 2, viewY + 1);
    Pump();
    EXPECT_EQ(Trimmed(ViewRow(0)), "Saving writes the design file. Back to the");
    EXPECT_EQ(Trimmed(ViewRow(1)), "start.");
    app.MouseDown(viewX + 1, viewY + 1, true);  // and back on "start"
    app.MouseUp(viewX + 1, viewY + 1);
    Pump();
    EXPECT_EQ(Trimmed(ViewRow(0)), "The designer lays out dialog boxes. Read");
    // A double click on plain text follows nothing.
    app.MouseDown(viewX + 1, viewY, true);
    app.MouseUp(viewX + 1, viewY);
    Pump();
    EXPECT_EQ(Trimmed(ViewRow(0)), "The designer lays out dialog boxes. Read");
}

TEST_F(HelpWindow, KeysAndTheScrollBarScrollALongTopic) {
    THelpWindow* w = Open(4, bytes);
    TScrollBar* bar = w->Viewer->VScrollBar;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(w->Viewer->Limit.Y, 41);
    EXPECT_EQ(bar->Max, 41 - 16);
    EXPECT_EQ(Trimmed(ViewRow(0)), "Line 1");
    struct Case {
        uint16_t key;
        const char* firstRow;
    } cases[] = {
        {kbDown, "Line 2"},      {kbPgDn, "Line 17"}, {kbUp, "Line 16"},
        {kbCtrlPgDn, "Line 26"}, {kbDown, "Line 26"},  // at the end: stays
        {kbCtrlPgUp, "Line 1"},  {kbUp, "Line 1"},     // at the start: stays
    };
    for (const Case& c : cases) {
        app.Key(c.key);
        Pump();
        EXPECT_EQ(Trimmed(ViewRow(0)), c.firstRow) << c.firstRow;
        EXPECT_EQ(bar->Value, w->Viewer->Delta.Y);
    }
    // The bar's down arrow scrolls the text by one line.
    app.Click(barX, barBottom);
    Pump();
    EXPECT_EQ(w->Viewer->Delta.Y, 1);
    EXPECT_EQ(Trimmed(ViewRow(0)), "Line 2");
}

TEST_F(HelpWindow, TabToACrossReferenceOutOfSightScrollsItIntoView) {
    THelpWindow* w = Open(4, bytes);
    EXPECT_EQ(w->Viewer->Selected, 1);
    app.Key(kbEnd);  // nothing to scroll sideways
    Pump();
    EXPECT_EQ(w->Viewer->Delta.X, 0);
    // The only reference is on line 41: Shift-Tab selects it again and the
    // view scrolls down to show it on its last line.
    app.Key(kbShiftTab);
    Pump();
    EXPECT_EQ(w->Viewer->Delta.Y, 41 - 16);
    EXPECT_EQ(Trimmed(ViewRow(15)), "Far away");
    EXPECT_EQ(TScriptApp::AttrAt(viewX, viewY + 15), 0x1E);
    app.Key(kbEnter);
    Pump();
    EXPECT_EQ(w->Viewer->Delta.Y, 0);
    EXPECT_EQ(Trimmed(ViewRow(0)), "The designer lays out dialog boxes. Read");
}

TEST_F(HelpWindow, AltF1GoesBackThroughTheTopicsSeenAsTheyWereLeft) {
    THelpWindow* w = Open(1, bytes);
    app.Key(kbEnter);  // "Saving": topic 2
    app.Key(kbEnter);  // "start": topic 1 again
    app.Key(kbShiftTab);
    app.Key(kbEnter);  // "Index": topic 4, the long one
    app.Key(kbPgDn);
    Pump();
    ASSERT_EQ(w->Viewer->Context, 4);
    struct Back {
        uint16_t context;
        int selected;
        int top;
        const char* firstRow;
    } backs[] = {
        {1, 3, 0, "The designer lays out dialog boxes. Read"},  // "Index" selected
        {2, 1, 0, "Saving writes the design file. Back to the"},
        {1, 1, 0, "The designer lays out dialog boxes. Read"},
        {1, 1, 0, "The designer lays out dialog boxes. Read"},  // nothing left: stays
    };
    for (const Back& b : backs) {
        app.Key(kbAltF1);
        Pump();
        EXPECT_EQ(w->Viewer->Context, b.context);
        EXPECT_EQ(w->Viewer->Selected, b.selected);
        EXPECT_EQ(w->Viewer->Delta.Y, b.top);
        EXPECT_EQ(Trimmed(ViewRow(0)), b.firstRow);
    }
    // Back to a topic left scrolled shows it where it was.
    app.Key(kbShiftTab);
    app.Key(kbEnter);  // topic 4
    app.Key(kbPgDn);
    app.Key(kbShiftTab);  // "Far away", on the last line
    app.Key(kbEnter);     // topic 1
    app.Key(kbAltF1);
    Pump();
    EXPECT_EQ(w->Viewer->Context, 4);
    EXPECT_EQ(w->Viewer->Delta.Y, 41 - 16);
    EXPECT_EQ(Trimmed(ViewRow(15)), "Far away");
}

TEST_F(HelpWindow, TheWheelScrollsTheTextUnderThePointerByThreeLines) {
    THelpWindow* w = Open(4, bytes);
    struct Case {
        TPoint at;
        int notches;
        int top;
    } cases[] = {
        {{viewX + 5, viewY + 3}, 1, 3},    // on the text
        {{viewX + 5, viewY + 3}, 2, 9},    // two notches
        {{barX, viewY + 5}, 1, 12},        // on the scroll bar
        {{viewX, viewY}, -1, 9},           // up
        {{viewX + 1, viewY + 1}, 10, 25},  // no further than the end
        {{viewX + 1, viewY + 1}, -20, 0},  // nor than the start
        {{10, 10}, 1, 0},                  // beside the window: nothing
        {{20, 2}, 1, 0},                   // on its frame: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.X << "," << c.at.Y << " " << c.notches);
        app.Wheel(c.at.X, c.at.Y, c.notches);
        Pump();
        EXPECT_EQ(w->Viewer->Delta.Y, c.top);
        EXPECT_EQ(w->Viewer->VScrollBar->Value, c.top);
        EXPECT_EQ(Trimmed(ViewRow(0)), "Line " + std::to_string(c.top + 1));
    }
}

TEST_F(HelpWindow, AMissingContextOrADamagedFileShowsTheNoHelpTopic) {
    struct Case {
        const char* name;
        std::string file;
        uint16_t context;
    } cases[] = {
        {"missing context", bytes, 77},
        {"damaged file", bytes.substr(0, bytes.size() / 2), 1},
        {"empty file", std::string(), 1},
    };
    for (const Case& c : cases) {
        THelpWindow* w = Open(c.context, c.file);
        EXPECT_EQ(Trimmed(ViewRow(0)), "No help available in this context.") << c.name;
        EXPECT_EQ(w->Viewer->Selected, 0) << c.name;
        app.Key(kbTab);
        app.Key(kbEnter);
        app.Key(kbPgDn);
        Pump();
        EXPECT_EQ(Trimmed(ViewRow(0)), "No help available in this context.") << c.name;
        delete w;
    }
}

TEST_F(HelpWindow, RunModallyEscOrTheCloseIconEndsItWithCancel) {
    for (int how = 0; how < 2; ++how) {
        auto* w = new THelpWindow(new THelpFile(new TMemoryStream(bytes.data(), bytes.size())), 2);
        if (how == 0)
            app.Key(kbEsc);
        else
            app.Click(15 + 2 + 1, 3);  // the close icon "[■]" on the top line
        EXPECT_EQ(app.DeskTop->ExecView(w), cmCancel) << how;
        EXPECT_FALSE(app.RanDry) << how;
        delete w;  // and with it the help file
    }
}

}  // namespace
