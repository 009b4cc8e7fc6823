// The emergency copy: when the program is ended from outside (SIGTERM,
// SIGHUP, a terminal that hangs up) while the design has unsaved changes, the
// design is written as a design file next to its file, with the extension
// ".SAV", or as KESTREL.SAV in the current directory while it has no name.
#pragma once

#include <string>

// The name of the copy for the current design.
std::string EmergencyCopyName();

// Writes the copy when the design has unsaved changes and returns the line
// for standard error that says where it is (or that it could not be
// written); empty when there was nothing to save. When the copy cannot be
// written next to the design's file, KESTREL.SAV in the current directory is
// tried as well.
std::string SaveEmergencyCopy();

// Makes SaveEmergencyCopy the program's termination hook.
void InstallEmergencyCopy();
