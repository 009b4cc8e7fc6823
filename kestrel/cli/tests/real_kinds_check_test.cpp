// Findings of check on records of the designer's own kinds, through the
// field lists those kinds give (the table of kinds), on plain views.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "kestrel/control_kinds.h"
#include "kestrel/proto_button.h"
#include "kestrel/proto_cluster.h"
#include "kestrelc/design_check.h"

namespace {

const TControlKind& KindNamed(std::string_view name) {
    for (const TControlKind& k : ControlKinds())
        if (k.Name == name)
            return k;
    throw std::logic_error("no kind " + std::string(name));
}

TButtonProps Button(std::string_view text) {
    TButtonProps p{};
    p.Text.Set(text);
    p.HelpContext.Set("hcNoContext");
    p.CommandName.Set("cmOK");
    return p;
}

TClusterProps Cluster(std::string_view fieldName, TCheckSet defaults,
                      std::vector<std::string_view> items) {
    TClusterProps p{};
    p.Default = defaults;
    for (size_t i = 0; i < items.size(); ++i) p.Items[i].Set(items[i]);
    p.FieldName.Set(fieldName);
    p.HelpContext.Set("hcNoContext");
    p.ClassName.Set("TMyCluster");
    p.Columns = 1;
    return p;
}

// The findings of two controls of kinds first and second, side by side in a
// 60x12 dialog.
template <class A, class B>
std::vector<std::string> CheckPair(std::string_view first, const A& a, std::string_view second,
                                   const B& b) {
    TView va(TRect(1, 1, 20, 4)), vb(TRect(30, 1, 50, 4));
    const TDesignEntry entries[] = {
        {1, &va, &KindNamed(first), std::as_bytes(std::span(&a, 1)), false, nullptr},
        {2, &vb, &KindNamed(second), std::as_bytes(std::span(&b, 1)), false, nullptr},
    };
    std::vector<std::string> lines;
    for (const TFinding& f : CheckControls(entries, TPoint{60, 12}, TCheckOptions{}))
        lines.push_back(FindingLine("d.dlg", f));
    return lines;
}

TEST(CheckRealKinds, TwoButtonsSharingAShortcutLetter) {
    EXPECT_EQ(CheckPair("Button", Button("~O~K"), "Button", Button("~o~pen")),
              std::vector<std::string>{"d.dlg: control 2 (Button): shortcut letter \"O\" is also "
                                       "used by control 1"});
    EXPECT_EQ(CheckPair("Button", Button("~O~K"), "Button", Button("~C~ancel")),
              std::vector<std::string>{});
}

TEST(CheckRealKinds, ClusterDefaultsBeyondTheirItems) {
    const TClusterProps fine = Cluster("A", 1, {"~a~", "~b~"});
    const TClusterProps radio = Cluster("B", 2, {"~c~", "~d~"});
    const TClusterProps boxes = Cluster("B", 0b101, {"~c~", "~d~"});
    const TClusterProps other = Cluster("B", 1, {"~c~", "~d~"});
    // Within their items: nothing to say.
    EXPECT_EQ(CheckPair("Radio buttons", fine, "Check boxes", other), std::vector<std::string>{});
    // Radio buttons press one item, counted from 0: 2 is beyond "~c~" and "~d~".
    EXPECT_EQ(CheckPair("Radio buttons", fine, "Radio buttons", radio),
              std::vector<std::string>{"d.dlg: control 2 (Radio buttons B): Default 2 is beyond "
                                       "its 2 items (counted from 0)"});
    // Check boxes check a set: boxes 0 and 2, and there is no box 2.
    EXPECT_EQ(CheckPair("Check boxes", fine, "Check boxes", boxes),
              std::vector<std::string>{"d.dlg: control 2 (Check boxes B): Default checks box 2, "
                                       "beyond its 2 items (counted from 0)"});
}

}  // namespace
