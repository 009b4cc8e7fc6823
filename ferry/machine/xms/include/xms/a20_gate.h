// The A20 line as the driver manages it: a global flag plus one local enable
// count shared by both paths.
//
// Local enable switches the line on when the count is 0 and counts up; local
// disable counts down and switches the line off when the count drops from 1 to
// 0, answering 94h (still enabled) while the count stays above 0 and 82h when
// there was nothing to undo. Global enable and disable go through the same
// count once: a second global enable does nothing; global disable while local
// enables are still held answers 94h and changes nothing.
#pragma once

#include <cstdint>

#include "xms/xms_error.h"

namespace machine::xms {

struct A20Gate {
    static constexpr uint32_t kMaxLocalCount = 0xFFFF;  // local enable beyond this: 82h

    bool lineOn = false;
    bool globalEnabled = false;
    uint32_t localCount = 0;
};

XmsError GlobalEnableA20(A20Gate& gate);
XmsError GlobalDisableA20(A20Gate& gate);
XmsError LocalEnableA20(A20Gate& gate);
XmsError LocalDisableA20(A20Gate& gate);
inline bool QueryA20(const A20Gate& gate) {
    return gate.lineOn;
}

}  // namespace machine::xms
