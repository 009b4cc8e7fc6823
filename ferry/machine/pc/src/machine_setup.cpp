/*
 * Builds a Machine from parsed settings and, at the end of the run, writes its text screen to a
 * file. Build creates the Pc first because the screen loader and the XMS driver both work on its
 * memory, then attaches the far-call and multiplex entries. It does not install the Pc for Int86
 * and CallFar, but the destructor withdraws it if that was done.
 */
#include "machine/machine_setup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "xms/xms_driver.h"
#include "xms/xms_multiplex.h"

namespace machine {
namespace {

// Returns the error text, or nullopt on success. The screen memory is touched only after the whole
// file has proved to be the right size.
std::optional<std::string> LoadScreen(const std::string& path, Memory& memory) {
    // O_NONBLOCK keeps the open from hanging on a FIFO that has no writer.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::string("cannot read \"") + path + "\": " + std::strerror(errno);
    // The spare byte exposes a file that is too long: one of 4001 bytes or more gives got = 4001
    // and is refused.
    uint8_t buffer[Memory::kTextScreenBytes + 1];
    size_t got = 0;
    while (got < sizeof buffer) {
        ssize_t n = read(fd, buffer + got, sizeof buffer - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += size_t(n);
    }
    close(fd);
    if (got != Memory::kTextScreenBytes) {
        return "\"" + path + "\" does not hold exactly 4000 bytes";
    }
    std::memcpy(memory.at(Memory::kTextScreen, Memory::kTextScreenBytes), buffer, got);
    return std::nullopt;
}

}  // namespace

Machine::~Machine() {
    // Another Pc may have been installed since, and that one must stay.
    if (InstalledPc() == pc_.get())
        InstallPc(nullptr);
}

std::variant<std::unique_ptr<Machine>, SettingsError> Machine::Build(const Settings& settings,
                                                                     HostTerminal& terminal,
                                                                     const std::string& directory) {
    std::unique_ptr<Machine> m(new Machine());
    m->settings_ = settings;
    PcOptions options;
    options.codepage = settings.codepage;
    options.dos.version_call_fails = settings.dos_version_fails;
    options.dos.directory = directory;
    m->pc_ = std::make_unique<Pc>(terminal, options);
    Pc& pc = *m->pc_;

    if (!settings.screen_file.empty()) {
        if (auto problem = LoadScreen(settings.screen_file, pc.Mem())) {
            return SettingsError{"FERRY_SCREEN: " + *problem};
        }
    }

    // The program starts as if typed at a prompt on the bottom row of a full
    // screen, so its output scrolls the screen up from there.
    pc.Con().Screen().SetCursor(TextScreen::kRows - 1, 0);

    bool installed = settings.xms_installed;
    if (installed) {
        XmsConfig config;
        config.freeKb = settings.xms_kb;
        config.handles = settings.xms_handles;
        config.a20On = settings.a20_on;
        m->driver_ = std::make_unique<XmsDriver>(pc.Mem(), config);
        WriteXmsEntryHeader(pc.Mem(), kXmsEntry);
        // The Pc keeps only a pointer to the driver, so the Machine has to hold the driver for as
        // long as calls can reach it.
        pc.AttachFarTarget(kXmsEntry, *m->driver_);
    }
    // Set even without XMS, so that the handler itself can answer according to the flag. The flag
    // is captured by value because the handler outlives this function.
    pc.SetMultiplexHandler(
        [installed](Registers& regs) { XmsMultiplex(regs, installed, kXmsEntry); });
    return m;
}

std::optional<SettingsError> Machine::Finish() {
    pc_->Con().Finish();
    const std::string& path = settings_.screen_dump_file;
    if (path.empty())
        return std::nullopt;
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    const uint8_t* cells = pc_->Mem().at(Memory::kTextScreen, Memory::kTextScreenBytes);
    size_t done = 0;
    while (fd >= 0 && done < Memory::kTextScreenBytes) {
        ssize_t n = write(fd, cells + done, Memory::kTextScreenBytes - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += size_t(n);
    }
    bool ok = fd >= 0 && done == Memory::kTextScreenBytes;
    // Some write errors are reported only by close, so a failure here also spoils the dump.
    if (fd >= 0 && close(fd) != 0)
        ok = false;
    if (!ok)
        return SettingsError{"FERRY_SCREEN_DUMP: cannot write \"" + path + "\""};
    return std::nullopt;
}

}  // namespace machine
