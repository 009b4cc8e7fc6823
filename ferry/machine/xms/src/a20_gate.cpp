#include "xms/a20_gate.h"

namespace machine::xms {

XmsError LocalEnableA20(A20Gate& gate) {
    if (gate.localCount >= A20Gate::kMaxLocalCount)
        return XmsError::kA20Error;
    // The line is (re)switched on whenever an enable is counted, so a line that
    // was switched off behind the driver's back is put right.
    gate.lineOn = true;
    ++gate.localCount;
    return XmsError::kNone;
}

XmsError LocalDisableA20(A20Gate& gate) {
    if (gate.localCount == 0)
        return XmsError::kA20Error;
    --gate.localCount;
    if (gate.localCount > 0) {
        gate.lineOn = true;
        return XmsError::kA20StillEnabled;
    }
    gate.lineOn = false;
    return XmsError::kNone;
}

XmsError GlobalEnableA20(A20Gate& gate) {
    if (gate.globalEnabled)
        return XmsError::kNone;
    const XmsError e = LocalEnableA20(gate);
    if (e == XmsError::kNone)
        gate.globalEnabled = true;
    return e;
}

XmsError GlobalDisableA20(A20Gate& gate) {
    if (!gate.globalEnabled)
        return XmsError::kNone;
    // The global enable holds one count; any more belong to local enables.
    if (gate.localCount > 1)
        return XmsError::kA20StillEnabled;
    gate.globalEnabled = false;
    return LocalDisableA20(gate);
}

}  // namespace machine::xms
