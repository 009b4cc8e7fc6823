// Feeds arbitrary bytes as a header file to the help-context reader: no
// crash, no hang, and the list afterwards is well formed. The first byte
// chooses the size of the pieces the file arrives in, so that line ends and
// UTF-8 sequences are split across reads too.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "kestrel/help_ctx_file.h"
#include "kestrel/help_ctx_lines.h"
#include "kestrel/named_values.h"
#include "kestrel/text_lines.h"

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

bool IsBlank(char c) {
    return uint8_t(c) <= 32;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    size_t piece = size_t(data[0]) + 1;
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    // Every line is bounded, and whatever it defines has a trimmed name.
    TTextLines lines([](std::string_view line) {
        Check(line.size() <= TTextLines::MaxLineLen);
        if (auto def = ParseHelpCtxLine(line)) {
            Check(!def->Name.empty());
            Check(!IsBlank(def->Name.front()) && !IsBlank(def->Name.back()));
        }
    });
    lines.Feed(text);
    lines.Finish();

    std::unique_ptr<TNoCaseCollection> list = NewHelpCtxNames();
    size_t at = 0;
    THelpCtxLoad result = AddHelpCtxText(*list, [&](char* buffer, size_t capacity) -> long {
        size_t n = std::min({piece, capacity, text.size() - at});
        text.copy(buffer, n, at);
        at += n;
        return long(n);
    });
    Check(result == THelpCtxLoad::Loaded || result == THelpCtxLoad::ListFull);

    // Sorted without duplicates, and the defaults keep their values.
    TNoCaseCollection& names = *list;
    for (int i = 0; i + 1 < names.Count(); ++i)
        Check(names.Compare(names.KeyOf(names.At(i)), names.KeyOf(names.At(i + 1))) < 0);
    int index;
    Check(names.SearchName("hcNoContext", index) && names.ItemAt(index)->Value == 0);
    Check(names.SearchName("hcDragging", index) && names.ItemAt(index)->Value == 1);
    return 0;
}
