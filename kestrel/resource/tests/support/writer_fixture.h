// The fixture of the resource writer's tests: the designer's surface on the
// fake terminal, controls put into the design as a design file would give
// them, and the resource files read back. A new control kind adds its own
// Add... helper here, built from its plain view and its record with
// AddFromStream.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "design_app.h"
#include "kestrel/design_state.h"
#include "kestrel/proto_dialog.h"
#include "temp_dir.h"
#include "tv/fake_terminal.h"
#include "tv/file_streams.h"

class TDialog;
class TProtoStaticText;

class WriterTest : public ::testing::Test {
protected:
    WriterTest();
    ~WriterTest() override;

    // A control of Kind as a design file gives it: the stream form of plain
    // (the framework part) followed by props, loaded as Kind and inserted into
    // the design in front of the others (the design owns it).
    template <class Kind>
    Kind* AddFromStream(TView& plain, const typename Kind::Props_t& props) {
        TMemoryStream s;
        plain.Store(s);
        s.Write(&props, sizeof props);
        s.Seek(0);
        auto* control = new Kind(s);
        EXPECT_EQ(s.Status, stOk);
        Design().ProtoDialog()->Insert(control);
        return control;
    }

    // A static text with these bounds and properties, its width and height
    // those of bounds.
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
