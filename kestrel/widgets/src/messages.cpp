/*
 * Shows failures in message boxes and tests memory before a dialog runs.
 */
#include "kestrel/messages.h"

#include "tv/memory.h"
#include "tv/msgbox.h"
#include "tv/view.h"

void ErrorBox(std::string_view text) {
    MessageBox(text, mfError | mfOKButton);
}

bool EnoughMemory() {
    if (!LowMemory())
        return true;
    ErrorBox(InsufficientMemoryText);
    return false;
}

bool DialogMayRun(TView& d) {
    // On a shortage d's own Valid is never called, so only this message appears.
    if (LowMemory()) {
        ErrorBox(InsufficientMemoryText);
        return false;
    }
    return d.Valid(cmValid);
}

void MakeRect(TRect& r, TPoint origin, TPoint size) {
    r.A = origin;
    r.B = origin + size;
}
