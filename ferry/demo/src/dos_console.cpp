#include "dos_console.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "machine/codepage866.h"
#include "machine/pc.h"

namespace ferry {
namespace {
// The program's output buffer in its data segment.
constexpr uint16_t kBufferSegment = 0x3000;
constexpr uint16_t kBufferBytes = 512;
}  // namespace

void Print(const char* format, ...) {
    auto cp866_format = machine::cp866::FromUtf8(format);
    if (!cp866_format)
        return;  // every message of the program has a code page 866 form
    char text[kBufferBytes];
    va_list args;
    va_start(args, format);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    int n = std::vsnprintf(text, sizeof text, cp866_format->c_str(), args);
#pragma GCC diagnostic pop
    va_end(args);
    if (n <= 0)
        return;
    // The C runtime writes standard output in text mode: each line feed goes
    // out as carriage return + line feed, which is what DOS and a redirected
    // file receive.
    std::string dos_text;
    for (int i = 0; i < std::min<int>(n, int(sizeof text) - 1); ++i) {
        if (text[i] == '\n')
            dos_text += '\r';
        dos_text += text[i];
    }
    uint16_t length = uint16_t(std::min<size_t>(dos_text.size(), kBufferBytes));
    machine::Pc* pc = machine::InstalledPc();
    if (!pc)
        return;
    std::memcpy(pc->Mem().at(uint32_t(kBufferSegment) * 16, length), dos_text.data(), length);
    machine::Registers r;
    r.set_ah(0x40);
    r.bx = 1;  // standard output
    r.cx = length;
    r.ds = kBufferSegment;
    r.dx = 0;
    machine::Int86(0x21, r);
}

void WaitKey() {
    machine::Registers r;
    r.set_ah(0x08);  // character input without echo
    machine::Int86(0x21, r);
    if (r.al() == 0) {  // a function key: its scan code follows
        r.set_ah(0x08);
        machine::Int86(0x21, r);
    }
}

}  // namespace ferry
