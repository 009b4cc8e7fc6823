// Any byte stream: the decoder never crashes, keeps its output bounded and
// sane, and after the escape wait the next key is read normally. The byte
// 0xFE (never part of UTF-8) stands for the escape wait running out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "tv/input_decoder.h"
#include "tv/keys.h"

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

void CheckRecord(const TInputRecord& r) {
    if (r.What == TInputRecord::Mouse) {
        Check(r.X >= 0 && r.Y >= 0);
        Check((r.Buttons & ~0x07) == 0);
        Check(r.Wheel >= -1 && r.Wheel <= 1);
    } else {
        Check(r.What == TInputRecord::Key);
        // Pasted text is characters, line breaks and tabs only.
        if (r.Pasted)
            Check(r.ShiftState == 0 &&
                  (r.KeyCode == kbEnter || r.KeyCode == kbTab ||
                   ((r.KeyCode & 0xFF) >= 0x20 && (r.KeyCode & 0xFF) != 0x7F)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TInputDecoder d;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFE)
            d.Timeout();
        else
            d.Feed(data[i]);
        if (i % 64 == 63) {
            TInputRecord r;
            while (d.Next(r)) CheckRecord(r);
        }
    }
    d.Timeout();
    Check(!d.Pending() && !d.InPaste());
    TInputRecord r;
    while (d.Next(r)) CheckRecord(r);
    d.Feed('a');
    Check(d.Next(r));
    Check(r.What == TInputRecord::Key && r.KeyCode == 0x1E61 && !r.Pasted);
    Check(d.Empty());
    return 0;
}
