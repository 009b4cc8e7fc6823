// Feeds arbitrary text to the help compiler: it must report errors or build a
// file that the reader accepts, never crash or hang. An input whose first
// byte is odd gets a topic line in front of the rest, so that short runs spend
// their time in the text of a topic.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "help_source.h"
#include "tv/file_streams.h"
#include "tv/help/helpfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    std::string source = (data[0] & 1) ? ".topic hcA=1\n" : "";
    source.append(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string bytes;
    std::vector<HelpDiagnostic> errors;
    if (!CompileHelpSource(source, bytes, errors)) {
        if (errors.empty()) {
            std::abort();  // a failure must say why
        }
        return 0;
    }
    THelpFile file(new TMemoryStream(bytes.data(), bytes.size()));
    if (file.Stream->Status != stOk) {
        std::abort();  // what the compiler writes, the reader must take
    }
    for (uint16_t context : file.Contexts()) {
        file.GetTopic(context);
        if (file.Stream->Status != stOk) {
            std::abort();
        }
    }
    return 0;
}
