// The designer's help file as the build writes it: one topic for each help
// context the program uses, every cross reference leading to a topic.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kestrel/control_kinds.h"
#include "kestrel/prop_dialog_builder.h"
#include "tv/file_streams.h"
#include "tv/help/helpfile.h"
#include "tv/help/helpwindow.h"
#include "tv/scroll_bar.h"

namespace {

// The contexts are compared as an ordered list, so an extra topic fails the test just as a missing
// one does. A context added to the program has to be added to the ranges here as well.
TEST(HelpFile, HoldsATopicForEveryContextOfTheProgram) {
    THelpFile file(new TDosStream(KESTREL_HELP_FILE, stOpenRead));
    ASSERT_EQ(file.Stream->Status, stOk);
    std::vector<uint16_t> expected = {0};
    for (uint16_t c = 10; c <= 12; ++c) expected.push_back(c);
    for (uint16_t c = 14; c <= 46; ++c)
        if (c != 13)
            expected.push_back(c);
    expected.push_back(100);
    expected.push_back(200);
    EXPECT_EQ(file.Contexts(), expected);

    std::set<uint16_t> have(expected.begin(), expected.end());
    // Gathered over all topics before it is checked, since the reference that leads to a topic may
    // stand in one that comes later.
    std::set<uint16_t> referred;
    for (uint16_t c : expected) {
        auto topic = file.GetTopic(c);
        ASSERT_NE(topic, nullptr);
        ASSERT_EQ(file.Stream->Status, stOk) << "topic " << c;
        for (const auto& ref : topic->CrossRefs()) {
            EXPECT_TRUE(have.count(ref.Ref)) << "topic " << c << " refers to " << ref.Ref;
            referred.insert(ref.Ref);
        }
    }
    // Every topic but the general one is reached from another topic.
    for (uint16_t c : expected) {
        // Context 0 is exempt: it needs a topic but no reference leading to it.
        if (c != 0) {
            EXPECT_TRUE(referred.count(c)) << "no reference leads to " << c;
        }
    }
}

// The contexts come from the tables of control kinds, so a new kind or dialog row is covered
// without a change here.
TEST(HelpFile, EveryKindHasTopicsForItsAddItemAndItsDialogFields) {
    THelpFile file(new TDosStream(KESTREL_HELP_FILE, stOpenRead));
    ASSERT_EQ(file.Stream->Status, stOk);
    const std::vector<uint16_t> contexts = file.Contexts();
    const std::set<uint16_t> have(contexts.begin(), contexts.end());
    for (const TControlKind& k : ControlKinds()) {
        SCOPED_TRACE(std::string(k.Name));
        // A kind whose AddCommand is 0 is not held to having a topic for its MenuHelpCtx.
        if (k.AddCommand != 0) {
            EXPECT_TRUE(have.count(k.MenuHelpCtx)) << "Add item " << k.MenuHelpCtx;
        }
        if (k.Dialog == nullptr)
            continue;
        for (const TPropRow& row : k.Dialog->Rows) {
            // A HelpCtx of 0 is passed over, so a row may go without a topic of its own.
            if (row.HelpCtx != 0) {
                EXPECT_TRUE(have.count(row.HelpCtx)) << "dialog field " << row.HelpCtx;
            }
        }
    }
}

// Opens a window on each topic in turn and measures at the width its viewer has then. This file
// object only supplies the list of contexts; each window gets another one.
TEST(HelpFile, EveryTopicFitsTheHelpWindowAsItOpens) {
    THelpFile contexts(new TDosStream(KESTREL_HELP_FILE, stOpenRead));
    ASSERT_EQ(contexts.Stream->Status, stOk);
    for (uint16_t c : contexts.Contexts()) {
        // The window owns the file it shows.
        THelpWindow window(new THelpFile(new TDosStream(KESTREL_HELP_FILE, stOpenRead)), c);
        const THelpViewer* viewer = window.Viewer;
        const int width = viewer->Size.X;
        for (int i = 0; i < viewer->Topic->NumLines(width); ++i) {
            const std::string line = viewer->Topic->GetLine(i, width);
            EXPECT_LE(int(line.size()), width) << "topic " << c << ", line " << i << ": " << line;
        }
        // A range ending at 0 leaves the bar nothing to scroll, which checks the width as the
        // viewer itself worked it out, beside the line lengths above.
        EXPECT_EQ(viewer->HScrollBar->Max, 0) << "topic " << c << " scrolls sideways";
    }
}

}  // namespace
