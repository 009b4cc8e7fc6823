// Fuzzes the swap-file walk with damaged files: whatever the file holds, an
// allocation must end, and a handle it returns must name a block header in use
// that carries it; a free must succeed only on a block header and leave every
// byte but the in-use flag alone.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <variant>

#include "EXT_DOS/library_state.h"
#include "EXT_DOS/swap_file.h"
#include "kf/test_files.h"
#include "machine/fake_terminal.h"
#include "machine/machine_setup.h"
#include "machine/temp_directory.h"

namespace {

struct Rig {
    machine::TempDirectory dir;
    machine::FakeTerminal terminal;
    std::unique_ptr<machine::Machine> computer;
    std::string path;

    Rig() {
        auto built = machine::Machine::Build(machine::Settings{}, terminal, dir.str());
        computer = std::move(std::get<std::unique_ptr<machine::Machine>>(built));
        machine::InstallPc(&computer->ThePc());
        ext_dos::ResetLibrary();
        if (OPEN_FILE() != 0)
            std::abort();
        path = (dir.path() / "(▒▒)(╫╫).&&&").string();
    }
    std::string File() const { return kf::test::ReadFile(path); }
};

uint32_t Read32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(s[at + size_t(i)]);
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Rig rig;
    if (size < 6)
        return 0;
    uint16_t request = uint16_t(data[0] | (data[1] << 8));
    uint32_t made_up = 0;
    std::memcpy(&made_up, data + 2, 4);
    std::string content(reinterpret_cast<const char*>(data + 6), size - 6);
    std::ofstream(rig.path, std::ios::binary | std::ios::trunc)
        << content;  // same file, same handle

    EMS_Handle h = ALLOC_OF_FILE(request);
    if (h != 0) {
        std::string file = rig.File();
        uint32_t data_at = h & 0x7FFFFFFFu;
        if (data_at < 8 || data_at > file.size())
            std::abort();
        if (file[data_at - 8] != 0x4D || file[data_at - 7] != 1)
            std::abort();
        if (Read32(file, data_at - 6) != h)
            std::abort();
    } else if (EMS_Error != 4) {
        std::abort();
    }

    std::string before = rig.File();
    uint16_t freed = FILE_FREE(made_up | EMS_SWAP_BIT);
    std::string after = rig.File();
    if (freed != 0 && after != before)
        std::abort();
    if (freed == 0) {
        uint32_t data_at = made_up & 0x7FFFFFFFu;
        if (data_at < 8 || after.size() != before.size() || before[data_at - 8] != 0x4D)
            std::abort();
        for (size_t i = 0; i < after.size(); ++i) {
            if (i != data_at - 7 && after[i] != before[i])
                std::abort();
        }
    }
    return 0;
}
