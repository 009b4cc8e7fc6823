// Object types of the dialog controls in streams, and their registration.
#pragma once

#include <cstdint>

constexpr uint16_t otButton = 12, otCluster = 13, otRadioButtons = 14, otCheckBoxes = 15,
                   otStaticText = 17, otLabel = 18;

// Registers TButton, TCluster, TRadioButtons, TCheckBoxes, TStaticText and
// TLabel under the types above. Safe to call more than once; a class or type
// that is already registered is left as it is.
void RegisterControls();
