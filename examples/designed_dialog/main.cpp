// designed_dialog: runs the dialog of a design file kept beside it, from the
// C++ source the build regenerates from the design. Esc or the close icon
// ends it.
#include <cstdio>
#include <string>

#include "greeting.h"  // made by kestrel_add_dialog
#include "tv/dialog.h"
#include "tv/drivers.h"
#include "tv/program.h"

int main() {
    std::string why;
    if (!InstallTerminal(&why)) {
        std::fprintf(stderr, "designed_dialog: %s\n", why.c_str());
        return 1;
    }
    TApplication app;
    app.InitViews();
    TDialog* dialog = greeting::makeDialog();
    if (app.ValidView(dialog) == nullptr)  // it has destroyed the dialog
        return 1;
    app.DeskTop->ExecView(dialog);
    delete dialog;
    return 0;
}
