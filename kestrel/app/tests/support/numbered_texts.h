// Scripts a design of many static texts on the real application, each added
// through Add|Static text with the text "Static text number N", so that
// benchmarks measure designs made as a user makes them. The texts lie in
// three columns, 25 cells apart, three to a row in the order they are added:
// either in rows down a dialog made tall enough to hold them all, so that no
// text covers another and all lie inside the dialog (a design that checks
// clean), or piled into twenty rows of the dialog as it starts, so that from
// 61 texts on each covers the one added 60 before it.
#pragma once

#include <string>

#include "kestrel/commands.h"
#include "kestrel/design_state.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/workbench_app.h"
#include "scripted_app.h"

enum class TNumberedLayout { Rows, Piled };

// The designed height of the dialog under design grown to at least height
// rows (its bounds when unzoomed). Resizing in the designer stops at the
// desktop's size, and a thousand texts need more rows than a screen has, so
// the script sets the size as a design file holds it.
inline void GrowDesignedDialog(int height) {
    TProtoDialog* d = Design().ProtoDialog();
    if (d->DesignedBounds().B.Y - d->DesignedBounds().A.Y >= height)
        return;
    if (d->IsDesignZoomed()) {
        d->ZoomRect.B.Y = int16_t(d->ZoomRect.A.Y + height);
        return;
    }
    TRect r = d->GetBounds();
    r.B.Y = int16_t(r.A.Y + height);
    d->ChangeBounds(r);
}

// Adds the texts numbered first to first + count - 1, so that a design can
// grow in steps exactly as one script of all its texts would make it.
inline void ScriptNumberedStaticTexts(TScripted<TWorkbenchApp>& app, int count, int first = 0,
                                      TNumberedLayout layout = TNumberedLayout::Rows) {
    for (int i = first; i < first + count; ++i) {
        app.Command(cmAddStaticText);
        app.Key(kbCtrlY);
        app.Text("Static text number " + std::to_string(i));
        app.Key(kbEnter);
        const int row = layout == TNumberedLayout::Rows ? i / 3 : i / 3 % 20;
        app.Do([i, row] { Design().ProtoDialog()->First()->MoveTo(1 + i % 3 * 25, 1 + row); });
    }
    // The frame's rows above and below the texts' rows.
    if (layout == TNumberedLayout::Rows)
        app.Do([rows = (first + count + 2) / 3] { GrowDesignedDialog(rows + 2); });
}
