// Something reached by a far call with its arguments in registers: the XMS
// driver's entry point is the one such target the machine has.
#pragma once

#include "machine/registers.h"

namespace machine {

class FarCallTarget {
public:
    virtual ~FarCallTarget() = default;
    // Runs the call; registers that carry no result keep their values.
    virtual void call(Registers& regs) = 0;
};

}  // namespace machine
