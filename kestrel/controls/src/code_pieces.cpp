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

std::string LiteralText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            out += c;
            if (i + 1 < text.size())
                out += text[++i];  // an escape sequence of the user's: kept whole
            else
                out += '\\';  // a lone backslash at the end would escape the closing quote
        } else if (c == '"') {
            out += "\\\"";
        } else {
            out += c;
        }
    }
    return out;
}

void WriteQuoted(std::string_view text) {
    TSourceFile& out = Design().SourceFile;
    out.Write("\"");
    out.Write(LiteralText(text));
    out.Write("\"");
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
