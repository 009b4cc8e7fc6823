// The demonstration: saves the lower part of the colour text screen in a 2 KB
// block of EXT_DOS, waits for a key, puts it back at the top of the screen and
// reports the free extended memory, in Russian.
#pragma once

namespace ferry {

// Runs on the installed PC; the result is the program's exit code, always 0.
int RunDemonstration();

}  // namespace ferry
