// The message and memory routines: every failure of the designer is reported
// through ErrorBox, and every dialog passes a memory and validity test before
// it runs.
#pragma once

#include <memory>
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

// Whether the freshly built dialog d may be executed: false on a memory
// shortage, after the shortage message, and without a message when its
// Valid(cmValid) refuses.
bool DialogMayRun(TView& d);

// d when it may be executed (DialogMayRun); otherwise nil, d destroyed. Nil
// stays nil.
template <class T>
std::unique_ptr<T> ValidDialog(std::unique_ptr<T> d) {
    if (d != nullptr && !DialogMayRun(*d))
        d.reset();
    return d;
}

// r := origin .. origin + size.
void MakeRect(TRect& r, TPoint origin, TPoint size);
