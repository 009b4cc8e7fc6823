// Object types of the view classes in streams, and their registration.
#pragma once

#include <cstdint>

constexpr uint16_t otView = 1, otFrame = 2, otGroup = 6, otWindow = 7, otDialog = 10,
                   otBackground = 30;

// Registers TView, TFrame, TGroup, TWindow, TDialog and TBackground under the
// types above. Safe to call more than once; a class or type that is already
// registered is left as it is.
void RegisterViews();
