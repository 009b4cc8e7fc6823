/*
 * Keeps unsaved changes when the program is ended from outside: the termination hook writes the
 * design to a second file and returns a message telling where it went. The copy goes beside the
 * design file, or to the current directory when the design has no name or the first place fails.
 * An empty message means that there was nothing to save.
 */
#include "kestrel/emergency_copy.h"

#include "kestrel/design_file.h"
#include "kestrel/design_state.h"
#include "kestrel/designed_form.h"
#include "tv/dos/errors.h"
#include "tv/dos/path.h"
#include "tv/termination.h"

namespace {
constexpr const char* unnamedCopy = "KESTREL.SAV";
constexpr const char* copyExt = ".SAV";

std::string CopyInCurrentDir() {
    return FExpand(unnamedCopy);
}

std::string OnTermination(int) {
    return SaveEmergencyCopy();
}
}  // namespace

std::string EmergencyCopyName() {
    const std::string& designName = Design().DesignFileName();
    if (designName.empty())
        return CopyInCurrentDir();
    std::string dir, name, ext;
    FSplit(designName, dir, name, ext);
    // FORMS/MAIN.DLG gives FORMS/MAIN.SAV.
    const std::string copy = dir + name + copyExt;
    return FileNameTooLong(copy) ? CopyInCurrentDir() : copy;
}

std::string SaveEmergencyCopy() {
    if (!HaveDesign())
        return {};
    TDesignState& design = Design();
    if (!design.DesignModified() || design.ProtoDialog() == nullptr)
        return {};
    std::string copy = EmergencyCopyName();
    // A trial or ordering mode may be running: the copy is the design as it
    // is designed, not the mode's form of it.
    TDesignedForm designed(design.ProtoDialog());
    bool saved = WriteDesignFile(copy, design.ProtoDialog());
    // A second try needs another place: if the first name was already the one in the current
    // directory, the same write is not repeated.
    if (!saved && copy != CopyInCurrentDir()) {
        copy = CopyInCurrentDir();
        saved = WriteDesignFile(copy, design.ProtoDialog());
    }
    if (!saved)
        return "kestrel: the unsaved design could not be saved (tried " + copy + ")\n";
    return "kestrel: the unsaved design was saved to " + copy + "\n";
}

void InstallEmergencyCopy() {
    SetTerminationHook(OnTermination);
}
