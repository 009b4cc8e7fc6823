// Scripts a design of many static texts on the real application, each added
// through Add|Static text with the text "Static text number N" and placed in
// three columns of twenty rows, so that benchmarks measure designs made as a
// user makes them.
#pragma once

#include <string>

#include "kestrel/commands.h"
#include "kestrel/design_state.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/workbench_app.h"
#include "scripted_app.h"

// Adds the texts numbered first to first + count - 1, so that a design can
// grow in steps exactly as one script of all its texts would make it.
inline void ScriptNumberedStaticTexts(TScripted<TWorkbenchApp>& app, int count, int first = 0) {
    for (int i = first; i < first + count; ++i) {
        app.Command(cmAddStaticText);
        app.Key(kbCtrlY);
        app.Text("Static text number " + std::to_string(i));
        app.Key(kbEnter);
        app.Do([i] { Design().ProtoDialog()->First()->MoveTo(1 + i % 3 * 25, 1 + i / 3 % 20); });
    }
}
