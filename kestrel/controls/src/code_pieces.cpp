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
    SourceFile.Write("\"");
    SourceFile.Write(LiteralText(text));
    SourceFile.Write("\"");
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
