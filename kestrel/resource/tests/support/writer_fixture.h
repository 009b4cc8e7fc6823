// The fixture of the resource writer's tests: the designer's surface on the
// fake terminal, controls put into the design as a design file would give
// them, and the resource files read back. A new control kind adds its own
// Add... helper here, built the same way from its stream form.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "design_app.h"
#include "temp_dir.h"
#include "tv/fake_terminal.h"

class TDialog;
class TProtoStaticText;

class WriterTest : public ::testing::Test {
protected:
    WriterTest();
    ~WriterTest() override;

    // A static text with these bounds and properties, loaded from its stream
    // form and inserted into the design in front of the others.
    TProtoStaticText* AddStaticText(const TRect& bounds, std::string_view text,
                                    std::string_view className = "TStaticText");

    // The dialog stored under key in the resource file fileName, read with
    // the framework's classes; nil when it cannot be read.
    static std::unique_ptr<TDialog> LoadDialog(const std::string& fileName, const char* key);
    // The keys of the resource file fileName in index order.
    static std::vector<std::string> KeysOf(const std::string& fileName);

    FakeTerminal term{80, 25};
    bool installed = (term.Install(), true);
    TDesignTestApp app{term};
    TempDir dir;
};
