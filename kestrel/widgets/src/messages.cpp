/*
 * Reports failures in message boxes and tests memory and validity before a dialog runs.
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

bool ValidDialog(TView* d) {
    if (d == nullptr)
        return false;
    if (LowMemory()) {
        // The dialog is deleted before the message is shown, so its memory is free again by then;
        // the caller must not use d after false.
        delete d;
        ErrorBox(InsufficientMemoryText);
        return false;
    }
    if (!d->Valid(cmValid)) {
        delete d;
        return false;
    }
    return true;
}

void MakeRect(TRect& r, TPoint origin, TPoint size) {
    r.A = origin;
    r.B = origin + size;
}
