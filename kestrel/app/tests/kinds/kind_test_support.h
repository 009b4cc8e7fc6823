// What the tests of the control kinds share: golden files, the code a control
// writes when asked, and the fixture of the real application on the fake
// terminal.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "design_app.h"
#include "kestrel/commands.h"
#include "kestrel/design_control.h"
#include "kestrel/design_state.h"
#include "kestrel/proto_background.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/source_file.h"

// A golden file of the kinds' test data, byte for byte.
inline std::string ReadGolden(const std::string& name) {
    std::ifstream in(std::string(KESTREL_CONTROLS_TEST_DATA) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What control writes as its own block, and the data-record lines it
// appended.
struct TWrittenCode {
    std::string Code;
    std::vector<std::string> DataRecLines;
};

inline TWrittenCode CodeOf(TView* control) {
    auto* c = dynamic_cast<TDesignControl*>(control);
    EXPECT_NE(c, nullptr) << "not a control of the design";
    TSourceFile sink;
    sink.CaptureInMemory();
    if (c != nullptr)
        c->WriteCode(sink);
    sink.Close();
    return {sink.Captured, sink.DataRecLines};
}

// The views of the dialog under design in front of its background, front
// first.
inline std::vector<TView*> DesignControls() {
    std::vector<TView*> v;
    TProtoDialog* d = Design().ProtoDialog();
    for (TView* p = d->First(); p != nullptr && p != static_cast<TView*>(d->Background);
         p = p->NextView())
        v.push_back(p);
    return v;
}

class KindTest : public ::testing::Test {
protected:
    ~KindTest() override { unsetenv("KESTREL_LOW_MEMORY"); }

    FakeTerminal term{80, 25};
    bool installed = (term.Install(), true);
    TDesignTestApp app{term};
};
