// The emulated XMS driver (version 3.00) as reached through its far-call entry
// point: the function number in AH, results in registers.
//
//   AH   function           success                       failure
//   00h  version            AX=0300h BX=revision DX=0     -
//   03h  global enable A20  AX=1                          AX=0 BL=code
//   04h  global disable A20 AX=1                          AX=0 BL=code (94h)
//   05h  local enable A20   AX=1                          AX=0 BL=code
//   06h  local disable A20  AX=1                          AX=0 BL=code (82h, 94h)
//   07h  query A20          AX=1 on / 0 off, BL=0         -
//   08h  query free memory  AX=largest KB DX=total KB BL=0  AX=DX=0 BL=A0h
//   09h  allocate DX KB     AX=1 DX=handle                AX=0 BL=code DX=0
//   0Ah  free DX            AX=1                          AX=0 BL=code
//   0Bh  move at DS:SI      AX=1                          AX=0 BL=code
//   0Ch  lock DX            AX=1 DX:BX=linear address     AX=0 BL=code
//   0Dh  unlock DX          AX=1                          AX=0 BL=code
//   0Eh  handle info DX     AX=1 BH=locks BL=free handles DX=KB   AX=0 BL=code
//   0Fh  reallocate DX to BX KB  AX=1                     AX=0 BL=code
//   other                   -                             AX=0 BL=80h
//
// Registers that carry no result keep their values (BL too after a successful
// call, except where BX or BL is a result: 00h, 07h, 08h, 0Ch, 0Eh), and the
// carry flag is never touched. The high memory area and upper memory blocks
// are not offered (01h, 02h, 10h-12h answer 80h), and neither are the 32-bit
// functions 88h-8Fh.
//
// Decisions (details in xms_state.h and the headers it includes):
//   * the pool starts at linear 110000h and is handed out best fit in 1 KB
//     units; freed runs merge, holes show in 08h's largest block;
//   * handle values are 0100h + 6 x slot, the lowest free slot first;
//   * limits: up to XmsConfig::kMaxHandles handles and kMaxFreeKb KB; lock
//     counts are one byte (ACh at 255); local A20 enables up to 65535 (82h);
//   * 0Bh checks, in this order: odd length (A7h); the source handle (A3h),
//     offset (A4h) and range (A7h); the same for the destination (A5h, A6h,
//     A7h); a backward overlap inside one block (A8h). A handle-0 range must
//     end inside the megabyte (A7h). Everything else is copied as if through a
//     temporary buffer.
//   * A move structure that does not lie entirely inside the megabyte answers
//     8Eh (general driver error): there is nothing of it to read.
#pragma once

#include "machine/far_call.h"
#include "machine/memory.h"
#include "xms/xms_config.h"
#include "xms/xms_state.h"

namespace machine {

class XmsDriver : public FarCallTarget {
public:
    // Throws std::invalid_argument unless `config` is valid(); the memory must
    // outlive the driver.
    XmsDriver(Memory& memory, const XmsConfig& config);

    void call(Registers& regs) override;

    const xms::XmsState& state() const { return state_; }
    xms::XmsState& state() { return state_; }

private:
    Memory& memory_;
    xms::XmsState state_;
};

}  // namespace machine
