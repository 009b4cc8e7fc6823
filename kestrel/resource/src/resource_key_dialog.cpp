/*
 * Builds the key prompt from an input line, which carries the dialog's data, and an OK button.
 */
#include "kestrel/resource_writer.h"

#include <memory>

#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/input_line.h"

std::unique_ptr<TDialog> ResourceKeyDialog() {
    auto d = std::make_unique<TDialog>(TRect(21, 8, 55, 16), "Resource key string");
    d->Insert(new TInputLine(TRect(4, 3, 30, 4), 24));
    d->Insert(new TButton(TRect(13, 5, 19, 7), "OK", cmOK, bfDefault));
    // Comes after both inserts, so the focus starts on the input line.
    d->SelectNext(false);
    return d;
}
