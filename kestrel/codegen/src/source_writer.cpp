#include "kestrel/source_writer.h"

#include "kestrel/code_pieces.h"
#include "kestrel/commands.h"
#include "kestrel/design_state.h"
#include "kestrel/field_names.h"
#include "kestrel/file_names.h"
#include "kestrel/messages.h"
#include "kestrel/proto_background.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/source_file.h"
#include "tv/dos/errors.h"
#include "tv/frame.h"

namespace {
constexpr uint8_t hlSourceFile = 101;

bool IsControl(const TProtoDialog* dialog, const TView* v) {
    return v != nullptr && v != dialog->Background && v != dialog->Frame;
}

void WriteHead(TProtoDialog* dialog) {
    SourceFile.WriteLine("TDialog* makeDialog(void)");
    SourceFile.WriteLine("{");
    SourceFile.WriteLine("TView *control, *histry;");
    SourceFile.WriteLine("ushort value;");
    SourceFile.WriteLine();
    const TRect r = dialog->DesignedBounds();
    SourceFile.Write("TDialog* dlg = new TDialog");
    WriteBounds(r.A, r.B - r.A);
    SourceFile.Write(", ");
    if (dialog->Title.empty())
        SourceFile.Write("0");
    else
        WriteQuoted(dialog->Title);
    SourceFile.WriteLine(");");
    SourceFile.WriteLine("if (!dlg) return 0;");
    SourceFile.WriteLine();
}

// The controls from the one in front of the Background up to First: back to
// front, oldest first unless the order was changed. Each writes its own block,
// then the labels linked to it write theirs.
void WriteControls(TProtoDialog* dialog) {
    TView* back = dialog->Background != nullptr ? dialog->Background : dialog->Last;
    if (back == nullptr)
        return;
    for (TView* v = back->PrevView(); v != nullptr; v = v->PrevView()) {
        if (!IsControl(dialog, v))
            continue;
        Message(dialog, evBroadcast, cmEmitCode, v);
        Message(dialog, evBroadcast, cmEmitAttached, v);
    }
}

void WriteTail() {
    SourceFile.WriteLine("dlg->selectNext(False);");
    SourceFile.WriteLine("return dlg;");
    SourceFile.WriteLine("};");
    SourceFile.WriteLine();
    // Packed, so that the structure matches the dialog's data record also
    // where a compiler would align a ushort after a char array of odd length.
    SourceFile.WriteLine("#pragma pack(push, 1)");
    SourceFile.WriteLine("struct dataRec");
    SourceFile.WriteLine("{");
    for (const std::string& line : DataRecLines) WriteDataRecLine(line);
    SourceFile.WriteLine("};");
    SourceFile.WriteLine("#pragma pack(pop)");
    SourceFile.WriteLine();
}
}  // namespace

bool HasControls(const TProtoDialog* dialog) {
    if (dialog == nullptr)
        return false;
    bool found = false;
    for (TView* v = dialog->First(); v != nullptr && !found; v = v->NextView())
        found = IsControl(dialog, v);
    return found;
}

void WriteDataRecLine(std::string_view line) {
    SourceFile.Write("    ");
    SourceFile.WriteLine(line);
}

void EmitSource(TProtoDialog* dialog) {
    DataRecLines.clear();
    WriteHead(dialog);
    WriteControls(dialog);
    WriteTail();
    DataRecLines.clear();
}

bool WriteSourceTo(const std::string& path) {
    DataRecLines.clear();
    FieldCounter = 0;
    if (FileNameTooLong(path) || !SourceFile.Create(path)) {
        ErrorBox("Error opening " + path);
        return false;
    }
    EmitSource(ProtoDialog);
    if (!SourceFile.Close()) {
        ErrorBox("Error writing " + path);
        return false;
    }
    return true;
}

void WriteSource() {
    if (!HasControls(ProtoDialog))
        return;
    std::string name;
    if (!PromptFileName("SRC", "Save source code as", pmAskOverwrite, hlSourceFile, name))
        return;
    WriteSourceTo(name);
}
