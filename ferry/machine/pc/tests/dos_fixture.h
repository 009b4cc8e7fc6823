// A PC whose DOS works on a fresh temporary directory, with helpers that make
// INT 21h calls the way a program does.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "machine/fake_terminal.h"
#include "machine/pc.h"
#include "machine/temp_directory.h"
#include "kf/test_files.h"

namespace machine {

// Tests derive from this class and talk to DOS through registers and emulated memory, while
// HostFile and HostContent reach the same directory from the host side.
class DosFixture : public ::testing::Test {
protected:
    // Names and data have segments 64 KB apart, so setting up a name leaves the transfer buffer
    // intact.
    static constexpr uint16_t kNameSegment = 0x5000;
    static constexpr uint16_t kBufferSegment = 0x6000;

    explicit DosFixture(bool version_fails = false) {
        PcOptions options;
        options.dos.directory = dir.str();
        options.dos.version_call_fails = version_fails;
        pc = std::make_unique<Pc>(terminal, options);
    }

    // The registers are passed by value: the caller's set stays as it was, and the results, carry
    // included, are in the returned copy.
    Registers Call(Registers r) {
        pc->Interrupt(0x21, r);
        return r;
    }
    // A call with DS:DX at the code page 866 name.
    Registers WithName(uint8_t ah, const std::string& name, uint16_t cx = 0, uint8_t al = 0) {
        // The loop runs one step past the last character to write the closing zero: "A.TXT" takes
        // six bytes.
        for (size_t i = 0; i <= name.size(); ++i) {
            pc->Mem().write8(kNameSegment * 16u + uint32_t(i),
                             i < name.size() ? uint8_t(name[i]) : 0);
        }
        Registers r;
        r.set_ah(ah);
        r.set_al(al);
        r.cx = cx;
        r.ds = kNameSegment;
        r.dx = 0;
        return Call(r);
    }
    // The access mode goes in AL; the default 2 opens for reading and writing.
    Registers Open(const std::string& name, uint8_t mode = 2) {
        return WithName(0x3D, name, 0, mode);
    }
    Registers Create(const std::string& name, uint16_t attributes = 0) {
        return WithName(0x3C, name, attributes);
    }
    Registers Transfer(uint8_t ah, uint16_t handle, uint16_t count) {
        Registers r;
        r.set_ah(ah);
        r.bx = handle;
        r.cx = count;
        r.ds = kBufferSegment;
        r.dx = 0;
        return Call(r);
    }
    // The data must fit in 65535 bytes, since CX carries the count.
    Registers Write(uint16_t handle, const std::string& data) {
        for (size_t i = 0; i < data.size(); ++i) {
            pc->Mem().write8(kBufferSegment * 16u + uint32_t(i), uint8_t(data[i]));
        }
        return Transfer(0x40, handle, uint16_t(data.size()));
    }
    // Write uses this buffer too, so after a short read the bytes beyond the returned count can be
    // left over from an earlier call.
    std::string Buffer(size_t n) {
        std::string s;
        for (size_t i = 0; i < n; ++i)
            s += char(pc->Mem().read8(kBufferSegment * 16u + uint32_t(i)));
        return s;
    }
    Registers Seek(uint16_t handle, uint8_t origin, int32_t offset) {
        Registers r;
        r.set_ah(0x42);
        r.set_al(origin);
        r.bx = handle;
        // The signed offset is split into CX (high) and DX (low): -2 becomes FFFFh and FFFEh.
        r.cx = uint16_t(uint32_t(offset) >> 16);
        r.dx = uint16_t(uint32_t(offset));
        return Call(r);
    }
    Registers Close(uint16_t handle) {
        Registers r;
        r.set_ah(0x3E);
        r.bx = handle;
        return Call(r);
    }

    void HostFile(const std::string& name, const std::string& content) {
        // The stream is a temporary, so the file is flushed and closed before the next statement
        // runs.
        std::ofstream(dir.path() / name, std::ios::binary) << content;
    }
    std::string HostContent(const std::string& name) {
        return kf::test::ReadFile(dir.path() / name);
    }

    // The order matters: dir and terminal are built before the constructor body uses them, and pc
    // is destroyed first.
    TempDirectory dir;
    FakeTerminal terminal;
    std::unique_ptr<Pc> pc;
};

}  // namespace machine
