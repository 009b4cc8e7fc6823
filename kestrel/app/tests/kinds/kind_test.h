// The fixture of the button, input-line and label tests on the kinds' shared
// one (kind_test_support.h): typing into property dialogs, the code one
// control gives in the source writer's walk with its labels, the control in
// front, the design's stream.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hex_file.h"
#include "kestrel/commands.h"
#include "kestrel/design_state.h"
#include "kestrel/proto_background.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/source_file.h"
#include "kestrel/source_writer.h"
#include "kind_test_support.h"
#include "tv/file_streams.h"
#include "tv/keys.h"

// The bytes of a hex file of kinds/data.
inline std::vector<uint8_t> GoldenBytes(const std::string& name) {
    return ReadHexFile(std::string(KESTREL_CONTROLS_TEST_DATA) + "/" + name);
}

class TKindTest : public KindTest {
protected:
    // Into the focused field of a property dialog: emptied (Ctrl+Y) and
    // typed when text is given, kept otherwise; then Tab to the next.
    void Field(const std::optional<std::string>& text) {
        if (text) {
            term.PushKey(kbCtrlY);
            term.PushText(*text);
        }
        term.PushKey(kbTab);
    }
    // The boxes of a focused cluster of count items checked as bits says
    // (Space toggles, Down moves on), starting from none checked.
    void Boxes(uint16_t bits, int count) {
        for (int i = 0; i < count; ++i) {
            if (bits & (1u << i))
                term.PushText(" ");
            term.PushKey(kbDown);
        }
    }

    template <class T>
    T* Front() const {
        return dynamic_cast<T*>(Design().ProtoDialog()->First());
    }

    // What v writes in its turn of the source writer's walk: its block, then
    // its labels'. DataRecLines keeps the members it appended.
    std::string Code(TView* v) {
        TSourceFile sink;
        sink.CaptureInMemory();
        EmitControl(*Design().ProtoDialog(), v, sink);
        DataRecLines = sink.DataRecLines;
        sink.Close();
        return sink.Captured;
    }
    std::vector<std::string> DataRecLines;

    // A click on the point (x, y) of the dialog under design, which lies at
    // the desktop's origin (screen row 1).
    void ClickDesign(int x, int y) { term.Click(x, y + 1); }

    // The dialog under design as a design file holds it, after the
    // signature.
    std::vector<uint8_t> DesignStream() {
        TMemoryStream s;
        s.Put(Design().ProtoDialog());
        EXPECT_EQ(s.Status, stOk);
        return std::vector<uint8_t>(s.Data().begin(), s.Data().end());
    }
    // The dialog that bytes hold, or nil when the stream is refused.
    static TProtoDialog* ReadDesign(const std::vector<uint8_t>& bytes) {
        TMemoryStream in(bytes.data(), bytes.size());
        TObject* o = in.Get();
        auto* d = dynamic_cast<TProtoDialog*>(o);
        if (in.Status != stOk || d == nullptr) {
            delete o;
            return nullptr;
        }
        return d;
    }
};
