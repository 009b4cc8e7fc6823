#include "kestrel/code_pieces.h"

#include <string>

#include "kestrel/source_file.h"

void WriteBounds(TPoint origin, TPoint size) {
    SourceFile.Write("(TRect(" + std::to_string(origin.X) + "," + std::to_string(origin.Y) + "," +
                     std::to_string(origin.X + size.X) + "," + std::to_string(origin.Y + size.Y) +
                     ")");
}

void WriteHelpCtx(std::string_view helpContext) {
    if (helpContext == "hcNoContext")
        return;
    SourceFile.Write("control->helpCtx = ");
    SourceFile.Write(helpContext);
    SourceFile.WriteLine(";");
}

void WriteInsert() {
    SourceFile.WriteLine("dlg->insert(control);");
    SourceFile.WriteLine();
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
