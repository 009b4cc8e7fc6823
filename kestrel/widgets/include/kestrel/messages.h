// The message and memory routines: every failure of the designer is reported
// through ErrorBox, and every dialog passes a memory and validity test before
// it runs.
#pragma once

#include <string_view>

#include "tv/objects.h"

class TView;

// What the memory checks and the application show when memory runs short.
inline constexpr std::string_view InsufficientMemoryText =
    "Insufficient memory for this operation.";

// A message box with the error sign and one OK button.
void ErrorBox(std::string_view text);

// True when the framework reports no memory shortage; otherwise shows the
// shortage message and returns false.
bool EnoughMemory();

// Whether the freshly built dialog d may be executed. False for nil; on a
// memory shortage d is destroyed and the shortage message shown; a dialog
// whose Valid(cmValid) refuses is destroyed without a message. When true, d is
// left alone.
bool ValidDialog(TView* d);

// r := origin .. origin + size.
void MakeRect(TRect& r, TPoint origin, TPoint size);
