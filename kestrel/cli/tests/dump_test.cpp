// How dump writes each field format, arrays, attachments and a record whose
// kind names no fields, on the kind made for the tests (toy_kind.h); whole
// designs of real kinds are compared with golden files in commands_test.cpp.
#include <gtest/gtest.h>

#include "kestrelc/design_dump.h"
#include "toy_kind.h"

namespace {

// The record and the entries are built by hand, so the expected text depends only on the values
// set here and on the field names of toyKind.
TEST(Dump, EveryFieldUnderItsName) {
    // Zeroed first, because Items[2] is never set and has to come out as an empty string.
    TToyProps p{};
    // Bits 0 and 2 are set, which the dump writes as the value 5 followed by the bit numbers, "5
    // (0 2)".
    p.Boxes = 0b101;
    p.Items[0].Set("~R~ed \"hot\"");
    p.Items[1].Set("Gr\x81n\x01");  // code page 437 u-umlaut, a control byte
    p.Pressed = 1;
    p.FieldName.Set("Colour");
    p.HelpContext.Set("hcNoContext");
    p.ClassName.Set("TRadioButtons");
    p.Text.Set("a\\b");
    p.CommandName.Set("cmOK");
    TView control(TRect(2, 3, 12, 5));
    TToyLabel label(TRect(2, 2, 8, 3));
    label.Link = &control;
    // The first entry does not mention the label; only the second names control as its target.
    // "has attached control 2" can therefore come only from searching the whole list, which is why
    // DumpControl is given all entries. The empty record of the label yields no field lines.
    const TDesignEntry entries[] = {
        {1, &control, &toyKind, std::as_bytes(std::span(&p, 1)), false, nullptr},
        {2, &label, &toyLabelKind, {}, true, &control},
    };
    EXPECT_EQ(DumpControl(entries[0], entries),
              "control 1 Toy\n"
              "  bounds (2,3)-(12,5)\n"
              "  has attached control 2\n"
              "  Boxes 5 (0 2)\n"
              "  Items[0] \"~R~ed \\\"hot\\\"\"\n"
              "  Items[1] \"Grün\\x01\"\n"
              "  Items[2] \"\"\n"
              "  Pressed 1\n"
              "  FieldName \"Colour\"\n"
              "  HelpContext \"hcNoContext\"\n"
              "  ClassName \"TRadioButtons\"\n"
              "  Text \"a\\\\b\"\n"
              "  CommandName \"cmOK\"\n");
    EXPECT_EQ(DumpControl(entries[1], entries),
              "control 2 Toy label\n"
              "  bounds (2,2)-(8,3)\n"
              "  attached to control 1\n");
    // The link is cleared in the view and in the entry alike, so the two agree. The entry still
    // has its attachment flag set, and so the line reads "attached to none" instead of
    // disappearing.
    label.Link = nullptr;
    const TDesignEntry alone{1, &label, &toyLabelKind, {}, true, nullptr};
    EXPECT_EQ(DumpControl(alone, std::span(&alone, 1)),
              "control 1 Toy label\n  bounds (2,2)-(8,3)\n  attached to none\n");
}

TEST(Dump, ARecordWithoutFieldNamesAsItsBytes) {
    // No field names are given, which selects the byte dump; PropsSize matches the 18 bytes of the
    // record below.
    const TControlKind unnamed{.Name = "Unnamed", .Class = typeid(TView), .PropsSize = 18};
    uint8_t record[18];
    // Multiples of 11h give each byte a distinct value: 15 * 17 is FFh, then 16 * 17 = 272 wraps
    // to 10h and 17 * 17 = 289 to 21h. Eighteen bytes fill one row of sixteen and leave two for a
    // short second row.
    for (int i = 0; i < 18; ++i) record[i] = uint8_t(i * 17);
    TView v(TRect(0, 0, 1, 1));
    const TDesignEntry e{1, &v, &unnamed, std::as_bytes(std::span(record)), false, nullptr};
    EXPECT_EQ(DumpControl(e, std::span(&e, 1)),
              "control 1 Unnamed\n"
              "  bounds (0,0)-(1,1)\n"
              "  record 18 bytes\n"
              "  bytes 00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF\n"
              "  bytes 10 21\n");
}

}  // namespace
