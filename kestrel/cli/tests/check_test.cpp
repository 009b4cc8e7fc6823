// Each finding of check from a small set of controls that has it, on the
// kind made for the tests (toy_kind.h); and a clean set with none.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "kestrel/named_values.h"
#include "kestrelc/design_check.h"
#include "toy_kind.h"
#include "tv/input_line.h"

namespace {

// Controls placed in a 40x12 dialog, each with its record.
class Controls {
public:
    // The defaults raise no finding by themselves: the class name TToy may repeat, and cmOK and
    // hcNoContext pass. A test then changes only what it is about.
    TToyProps& Add(TRect bounds, std::string_view fieldName, std::string_view text = {}) {
        auto& c = items.emplace_back(std::make_unique<TItem>(bounds));
        c->props.FieldName.Set(fieldName);
        c->props.HelpContext.Set("hcNoContext");
        c->props.ClassName.Set("TToy");
        c->props.Text.Set(text);
        c->props.Items[0].Set("x");  // one item, no shortcut letter
        c->props.CommandName.Set("cmOK");
        return c->props;
    }
    // The same on an input line that holds text, as a trial leaves it.
    TToyProps& AddTyped(TRect bounds, std::string_view fieldName, std::string_view typed) {
        TToyProps& p = Add(bounds, fieldName);
        auto line = std::make_unique<TInputLine>(bounds, 30);
        line->Data = typed;
        // Replaced before a label can be linked to the view Add made; done later, it would leave
        // such a link pointing at a deleted view.
        items.back()->view = std::move(line);
        return p;
    }
    // A label-like view without a record, linked to control link (from 1) or
    // to nothing.
    void AddAttached(TRect bounds, int link) {
        auto& c = items.emplace_back(std::make_unique<TItem>(bounds, true));
        // The link is the plain address of a view, so its control must already be in the list:
        // link 1 is items[0]. With 0 it stays null, which check reports.
        static_cast<TToyLabel&>(*c->view).Link =
            link > 0 ? items[size_t(link - 1)]->view.get() : nullptr;
    }
    std::vector<std::string> Check(TNoCaseCollection* names = nullptr) {
        std::vector<TDesignEntry> entries;
        for (auto& c : items) {
            TDesignEntry e;
            e.Number = int(entries.size()) + 1;
            e.View = c->view.get();
            // The view's class decides what the entry is: a label carries its linked control as
            // owner and no record, and anything else, an input line too, is of the toy kind.
            if (auto* a = dynamic_cast<TToyLabel*>(e.View)) {
                e.Kind = &toyLabelKind;
                e.Attached = true;
                e.Owner = a->Link;
            } else {
                e.Kind = &toyKind;
                // The record is passed as its own bytes, not copied, so the items must outlive the
                // entries.
                e.Props = std::as_bytes(std::span(&c->props, 1));
            }
            entries.push_back(e);
        }
        TCheckOptions options;
        options.HelpNames = names;
        // Set even when there are no names, and then no finding mentions it: the lookup depends on
        // HelpNames.
        options.HelpHeader = "app.h";
        std::vector<std::string> lines;
        std::string expected;
        for (const TFinding& f : CheckControls(entries, TPoint{40, 12}, options)) {
            lines.push_back(FindingLine("d.dlg", f));
            expected += lines.back() + "\n";
        }
        // The lines the command writes, made straight into its output, are
        // the same; so are those of entries out of their numbers' order,
        // whose findings are sorted by control.
        std::string written = "before\n";
        EXPECT_EQ(AppendFindingLines(written, "d.dlg", entries, TPoint{40, 12}, options),
                  lines.size());
        EXPECT_EQ(written, "before\n" + expected);
        std::reverse(entries.begin(), entries.end());
        std::string reversed;
        // The numbers stay with their controls, so three entries now come as 3, 2, 1. Here the two
        // ways of making the lines are compared only with each other.
        for (const TFinding& f : CheckControls(entries, TPoint{40, 12}, options))
            reversed += FindingLine("d.dlg", f) + "\n";
        written.clear();
        AppendFindingLines(written, "d.dlg", entries, TPoint{40, 12}, options);
        EXPECT_EQ(written, reversed);
        return lines;
    }

private:
    struct TItem {
        explicit TItem(TRect r, bool attached = false)
            : view(attached ? new TToyLabel(r) : new TView(r)) {}
        std::unique_ptr<TView> view;
        TToyProps props{};
    };
    // Held through pointers, since growing the vector would otherwise move the records to which
    // Add has given out references.
    std::vector<std::unique_ptr<TItem>> items;
};

// An entry carries its record as bare bytes, so the field list has to match the struct's layout.
// An empty string means no fault.
TEST(Check, TheToyKindsFieldsFitItsRecord) {
    EXPECT_EQ(FieldListFault(toyFields, sizeof(TToyProps)), "");
}

// Some values sit on the last limit that passes: box 1 and Pressed 1 are the second of two items,
// and the last control ends at 39,11, where the interior of a 40x12 dialog ends.
TEST(Check, ACleanSetHasNoFindings) {
    Controls c;
    c.Add(TRect(1, 1, 10, 2), "Name", "~N~ame");
    TToyProps& second = c.Add(TRect(1, 3, 10, 6), "Choice", "~C~hoose");
    second.Items[0].Set("~R~ed");
    second.Items[1].Set("~G~reen");
    second.Boxes = 0b11;
    second.Pressed = 1;
    c.AddAttached(TRect(12, 1, 20, 2), 1);
    c.Add(TRect(30, 10, 39, 11), "Last_1").ClassName.Set("ns::TMy");
    EXPECT_EQ(c.Check(), std::vector<std::string>{});
}

// Each case lists all the lines check gives for its controls, in order, so one finding too many
// fails it as a missing one does. The brackets in a line hold the kind and the field name, or
// "label" for an attached view.
TEST(Check, EachFindingFromASetThatHasIt) {
    const std::string macro = "is a macro of the C and C++ library headers";
    const struct {
        const char* what;
        std::function<void(Controls&)> build;
        std::vector<std::string> findings;
    } cases[] = {
        {"two controls with one field name",
         [](Controls& c) {
             // The lower and right edges are exclusive: rows 1 to 2 and 2 to 3 touch without
             // overlapping, so controls stacked this way add no covers finding.
             c.Add(TRect(1, 1, 5, 2), "Field1");
             c.Add(TRect(1, 2, 5, 3), "Field1");
         },
         {"d.dlg: control 2 (Toy Field1): field name \"Field1\" is also used by control 1"}},
        {"names that are no identifiers",
         [](Controls& c) {
             // The faults are a leading digit, a keyword, a space, and a qualifier with no name
             // after it. Control 4 has two findings, that of its field name first.
             c.Add(TRect(1, 1, 5, 2), "2nd");
             c.Add(TRect(1, 2, 5, 3), "class");
             c.Add(TRect(1, 3, 5, 4), "ok").ClassName.Set("T Toy");
             c.Add(TRect(1, 4, 5, 5), "").ClassName.Set("ns::");
         },
         {"d.dlg: control 1 (Toy 2nd): field name \"2nd\" is not a C++ identifier",
          "d.dlg: control 2 (Toy class): field name \"class\" is not a C++ identifier",
          "d.dlg: control 3 (Toy ok): class name \"T Toy\" is not a C++ identifier",
          "d.dlg: control 4 (Toy ): field name \"\" is not a C++ identifier",
          "d.dlg: control 4 (Toy ): class name \"ns::\" is not a C++ identifier"}},
        {"one shortcut letter twice",
         [](Controls& c) {
             // Letters are compared without regard to case, over a control's text and items
             // together. The repeat inside B is reported before the letters it shares with A.
             c.Add(TRect(1, 1, 5, 2), "A", "~S~ave").Items[0].Set("~O~ne");
             TToyProps& b = c.Add(TRect(1, 2, 5, 3), "B", "~s~top");
             b.Items[0].Set("~T~wo");
             b.Items[1].Set("~t~hree");
             b.Items[2].Set("~o~ther");
         },
         {"d.dlg: control 2 (Toy B): shortcut letter \"T\" is used twice by this control",
          "d.dlg: control 2 (Toy B): shortcut letter \"O\" is also used by control 1",
          "d.dlg: control 2 (Toy B): shortcut letter \"S\" is also used by control 1"}},
        {"outside the interior and covering",
         [](Controls& c) {
             // The interior runs from 1,1 to 39,11, so A at column 0 and B ending at 40 lie
             // outside. C overlaps A in column 4 of row 1. D begins at 5,2, just where A ends, so
             // it covers only C.
             c.Add(TRect(0, 1, 5, 2), "A");
             c.Add(TRect(35, 10, 40, 11), "B");
             c.Add(TRect(4, 1, 8, 3), "C");
             c.Add(TRect(5, 2, 6, 3), "D");
         },
         {"d.dlg: control 1 (Toy A): lies outside the dialog's interior",
          "d.dlg: control 2 (Toy B): lies outside the dialog's interior",
          "d.dlg: control 3 (Toy C): covers control 1",
          "d.dlg: control 4 (Toy D): covers control 3"}},
        {"defaults beyond the items",
         [](Controls& c) {
             TToyProps& p = c.Add(TRect(1, 1, 5, 4), "A");
             p.Items[0].Set("~O~ne");
             p.Items[1].Set("~T~wo");  // two items: the third is empty
             // Bits 0 and 2 are set: box 0 has an item and box 2 has none. Pressed 2 is likewise
             // past the last item, number 1.
             p.Boxes = 0b101;
             p.Pressed = 2;
         },
         {"d.dlg: control 1 (Toy A): Boxes checks box 2, beyond its 2 items (counted from 0)",
          "d.dlg: control 1 (Toy A): Pressed 2 is beyond its 2 items (counted from 0)"}},
        {"a label whose link is missing",
         [](Controls& c) { c.AddAttached(TRect(1, 1, 5, 2), 0); },
         {"d.dlg: control 1 (Toy label): its link is missing: it belongs to no control"}},
        {"field names that are types or names of the generated code",
         [](Controls& c) {
             c.Add(TRect(1, 1, 5, 2), "ushort");
             c.Add(TRect(1, 2, 5, 3), "TListBoxRec");
             c.Add(TRect(1, 3, 5, 4), "dlg");
         },
         {"d.dlg: control 1 (Toy ushort): field name \"ushort\" is a name the generated code uses",
          "d.dlg: control 2 (Toy TListBoxRec): field name \"TListBoxRec\" is a name the "
          "generated code uses",
          "d.dlg: control 3 (Toy dlg): field name \"dlg\" is a name the generated code uses"}},
        {"a field name that is a class of the framework",
         [](Controls& c) { c.Add(TRect(1, 1, 5, 2), "TGroup"); },
         {"d.dlg: control 1 (Toy TGroup): field name \"TGroup\" is a class of the framework"}},
        {"a field name that is a class name of the design",
         [](Controls& c) {
             // Only the last part of ns::TMine is compared, and the class may belong to a later
             // control.
             c.Add(TRect(1, 1, 5, 2), "TMine");
             c.Add(TRect(1, 2, 5, 3), "B").ClassName.Set("ns::TMine");
         },
         {"d.dlg: control 1 (Toy TMine): field name \"TMine\" is the class name of control 2"}},
        {"field names that are macros of the library headers",
         [](Controls& c) {
             c.Add(TRect(1, 1, 5, 2), "errno");
             c.Add(TRect(1, 2, 5, 3), "NULL");
             c.Add(TRect(1, 3, 5, 4), "EOF");
             c.Add(TRect(1, 4, 5, 5), "assert");
             c.Add(TRect(1, 5, 5, 6), "stdin");
         },
         {"d.dlg: control 1 (Toy errno): field name \"errno\" " + macro,
          "d.dlg: control 2 (Toy NULL): field name \"NULL\" " + macro,
          "d.dlg: control 3 (Toy EOF): field name \"EOF\" " + macro,
          "d.dlg: control 4 (Toy assert): field name \"assert\" " + macro,
          "d.dlg: control 5 (Toy stdin): field name \"stdin\" " + macro}},
        {"field names reserved to the implementation",
         [](Controls& c) {
             c.Add(TRect(1, 1, 5, 2), "_Name");
             c.Add(TRect(1, 2, 5, 3), "a__b");
             c.Add(TRect(1, 3, 5, 4), "_name");  // only reserved at namespace scope
         },
         {"d.dlg: control 1 (Toy _Name): field name \"_Name\" is reserved to the implementation",
          "d.dlg: control 2 (Toy a__b): field name \"a__b\" is reserved to the implementation"}},
        {"class names the generated statement cannot make",
         [](Controls& c) {
             // A is a plain view, so TButton is wrong for it, while E is a real TInputLine and may
             // bear that name. F names the same class as E, but its leading :: is reported.
             c.Add(TRect(1, 1, 5, 2), "A").ClassName.Set("TButton");
             c.Add(TRect(1, 2, 5, 3), "B").ClassName.Set("EOF");
             c.Add(TRect(1, 3, 5, 4), "C").ClassName.Set("ns::control");
             c.Add(TRect(1, 4, 5, 5), "D").ClassName.Set("ns::TButton");  // the user's own
             c.AddTyped(TRect(1, 5, 5, 6), "E", "").ClassName.Set("TInputLine");
             c.AddTyped(TRect(1, 6, 5, 7), "F", "").ClassName.Set("::TInputLine");
         },
         {"d.dlg: control 1 (Toy A): class name \"TButton\" is a class of the framework that "
          "does not make this control",
          "d.dlg: control 2 (Toy B): class name \"EOF\" is a macro of the C and C++ library "
          "headers",
          "d.dlg: control 3 (Toy C): class name \"ns::control\": \"control\" is a name the "
          "generated code uses",
          "d.dlg: control 6 (Toy F): class name \"::TInputLine\" is the framework's own class, "
          "not the one generated code makes"}},
        {"one class name on controls of different classes, in turn",
         [](Controls& c) {
             // The name is right for the input lines A and C and wrong for the plain views B and
             // D. A verdict remembered by name alone would give B the answer for A.
             c.AddTyped(TRect(1, 1, 5, 2), "A", "").ClassName.Set("TInputLine");
             c.Add(TRect(1, 2, 5, 3), "B").ClassName.Set("TInputLine");
             c.AddTyped(TRect(1, 3, 5, 4), "C", "").ClassName.Set("TInputLine");
             c.Add(TRect(1, 4, 5, 5), "D").ClassName.Set("TInputLine");
         },
         {"d.dlg: control 2 (Toy B): class name \"TInputLine\" is a class of the framework "
          "that does not make this control",
          "d.dlg: control 4 (Toy D): class name \"TInputLine\" is a class of the framework "
          "that does not make this control"}},
        {"command names that are empty or cannot stand in the statement",
         [](Controls& c) {
             // All four controls have the class name TToy, and the finding for D names the first
             // of them. An empty command name has its own wording, unlike an empty field name.
             c.Add(TRect(1, 1, 5, 2), "A").CommandName.Set("");
             c.Add(TRect(1, 2, 5, 3), "B").CommandName.Set("cm OK");
             c.Add(TRect(1, 3, 5, 4), "C").CommandName.Set("NULL");
             c.Add(TRect(1, 4, 5, 5), "D").CommandName.Set("TToy");
         },
         {"d.dlg: control 1 (Toy A): command name is empty",
          "d.dlg: control 2 (Toy B): command name \"cm OK\" is not a C++ identifier",
          "d.dlg: control 3 (Toy C): command name \"NULL\" is a macro of the C and C++ library "
          "headers",
          "d.dlg: control 4 (Toy D): command name \"TToy\" is the class name of control 1"}},
        {"help contexts that cannot stand in the statement, without a header",
         [](Controls& c) {
             c.Add(TRect(1, 1, 5, 2), "A").HelpContext.Set("");
             c.Add(TRect(1, 2, 5, 3), "B").HelpContext.Set("hc Open");
             c.Add(TRect(1, 3, 5, 4), "C").HelpContext.Set("__hc");
         },
         {"d.dlg: control 1 (Toy A): help context name is empty",
          "d.dlg: control 2 (Toy B): help context \"hc Open\" is not a C++ identifier",
          "d.dlg: control 3 (Toy C): help context \"__hc\" is reserved to the implementation"}},
        {"text left in an input line by a trial",
         [](Controls& c) {
             // Byte 0x81 is ü in code page 437, and the finding shows it in UTF-8. The escape ends
             // before the t only because t is no hexadecimal digit; a letter from a to f would be
             // taken into it.
             c.AddTyped(TRect(1, 1, 5, 2), "Password", "s3cr\x81t");
             c.AddTyped(TRect(1, 2, 5, 3), "Empty", "");
         },
         {"d.dlg: control 1 (Toy Password): holds the text \"s3crüt\", typed during a trial"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Controls controls;
        c.build(controls);
        EXPECT_EQ(controls.Check(), c.findings);
    }
}

// Random designs, crowded and sparse, some controls empty or of negative size,
// labels among them: the overlap findings of check are those of comparing
// every pair of controls, in the same order.
TEST(Check, OverlapFindingsAreThoseOfComparingEveryPair) {
    // The fixed seed repeats the engine's numbers on each run. The distribution may differ between
    // standard libraries, but the expected pairs are worked out from the same bounds.
    std::mt19937 random(7);
    // Gives 0 to n - 1, so n must be at least 1: a range of 0 to -1 is not allowed.
    auto below = [&random](int n) {
        return int16_t(std::uniform_int_distribution<int>(0, n - 1)(random));
    };
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Controls c;
        std::vector<TRect> bounds;
        const int count = 1 + below(round < 20 ? 12 : 150);
        for (int i = 0; i < count; ++i) {
            // Corners fall from -2 to 41 across and -2 to 13 down, so some controls reach past the
            // dialog. The braces fix the order of the draws, x before y.
            const TPoint a{int16_t(below(44) - 2), int16_t(below(16) - 2)};
            // Widths are 0 to 11, or -3 to 8 when i is a multiple of 9; heights are 0 to 3, or -2
            // to 1 when it is one of 11.
            const TPoint size{int16_t(below(12) - (i % 9 == 0 ? 3 : 0)),
                              int16_t(below(4) - (i % 11 == 0 ? 2 : 0))};
            bounds.emplace_back(a, a + size);
            // About one in five becomes a label, but not the first, which has nothing earlier to
            // link to. With i at 4 the label is control 5 and its link is 1 to 4.
            if (i > 0 && below(5) == 0)
                c.AddAttached(bounds.back(), 1 + below(i));
            else
                c.Add(bounds.back(), "F" + std::to_string(i));
        }
        // Every pair, each control against those before it, in the order of
        // the pair loop; findings of one control stay together.
        std::vector<std::string> pairwise;
        for (int i = 0; i < count; ++i)
            for (int j = 0; j < i; ++j) {
                const TRect& r = bounds[size_t(i)];
                const TRect& b = bounds[size_t(j)];
                // Edges that only meet do not overlap, as 5 < 5 fails. An empty control within
                // another does count: columns 5 to 5 against 2 to 8 give 5 < 8 and 2 < 5.
                if (r.A.X < b.B.X && b.A.X < r.B.X && r.A.Y < b.B.Y && b.A.Y < r.B.Y)
                    pairwise.push_back("control " + std::to_string(i + 1) + " covers control " +
                                       std::to_string(j + 1));
            }
        std::vector<std::string> found;
        for (const std::string& line : c.Check()) {
            // The prefix "d.dlg: " is 7 characters, so "d.dlg: control 12 (Toy F11): covers
            // control 3" becomes "control 12 covers control 3", the form of the pairwise list.
            // Other findings are passed over.
            const size_t at = line.find(" (");
            const size_t covers = line.find("): covers ");
            if (covers != std::string::npos)
                found.push_back(line.substr(7, at - 7) + line.substr(covers + 2));
        }
        EXPECT_EQ(found, pairwise);
    }
}

TEST(Check, HelpContextsAgainstTheHeadersNames) {
    auto names = NewHelpCtxNames();  // hcNoContext, hcDragging
    names->Insert(NewNamedValue("hcOpen", 1000));
    Controls c;
    c.Add(TRect(1, 1, 5, 2), "A").HelpContext.Set("hcOpen");
    c.Add(TRect(1, 2, 5, 3), "B").HelpContext.Set("hcSave");
    // Differs from the header's hcOpen only in case, so it counts as undefined, and the finding
    // adds the header's spelling.
    c.Add(TRect(1, 3, 5, 4), "C").HelpContext.Set("hcopen");
    c.Add(TRect(1, 4, 5, 5), "D").HelpContext.Set("hcDragging");
    c.Add(TRect(1, 5, 5, 6), "E");  // hcNoContext writes no line at all
    std::vector<std::string> expected = {
        "d.dlg: control 2 (Toy B): help context \"hcSave\" is not defined in app.h",
        "d.dlg: control 3 (Toy C): help context \"hcopen\" is not defined in app.h (it defines "
        "\"hcOpen\")",
    };
    EXPECT_EQ(c.Check(names.get()), expected);
    // Without a header nothing is said about help contexts.
    EXPECT_EQ(c.Check(), std::vector<std::string>{});
}

}  // namespace
