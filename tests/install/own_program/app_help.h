// The program's help contexts; the designer's Options|Load Help ctx file
// reads the same file for its help-context lists.
#pragma once

enum TAppHelp : unsigned short {
    hcName = 1000,
    hcSize = 1001,
};
