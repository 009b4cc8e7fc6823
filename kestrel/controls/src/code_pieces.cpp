#include "kestrel/code_pieces.h"

#include <string>

#include "kestrel/design_state.h"

void WriteBounds(TPoint origin, TPoint size) {
    Design().SourceFile.Write("(TRect(" + std::to_string(origin.X) + "," +
                              std::to_string(origin.Y) + "," + std::to_string(origin.X + size.X) +
                              "," + std::to_string(origin.Y + size.Y) + ")");
}

void WriteHelpCtx(std::string_view helpContext) {
    if (helpContext == "hcNoContext")
        return;
    Design().SourceFile.Write("control->helpCtx = ");
    Design().SourceFile.Write(helpContext);
    Design().SourceFile.WriteLine(";");
}

void WriteInsert() {
    Design().SourceFile.WriteLine("dlg->insert(control);");
    Design().SourceFile.WriteLine();
}

int TildeFreeLength(std::string_view s) {
    int n = 0;
    for (char c : s)
        if (c != '~')
            ++n;
    return n;
}

int RowsFor(int count, int columns) {
    if (columns < 1)
        return 0;
    return count / columns + (count % columns != 0 ? 1 : 0);
}
