/*
 * Assembles a small dialog from one input line and a default OK button, then focuses the input
 * line.
 */
#include "kestrel/resource_writer.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/input_line.h"

TDialog* ResourceKeyDialog() {
    auto* d = new TDialog(TRect(21, 8, 55, 16), "Resource key string");
    d->Insert(new TInputLine(TRect(4, 3, 30, 4), 24));
    d->Insert(new TButton(TRect(13, 5, 19, 7), "OK", cmOK, bfDefault));
    d->SelectNext(false);
    return d;
}
