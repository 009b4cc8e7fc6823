#include "kestrel/source_writer.h"

#include "kestrel/code_pieces.h"
#include "kestrel/commands.h"
#include "kestrel/control_order.h"
#include "kestrel/design_state.h"
#include "kestrel/file_names.h"
#include "kestrel/messages.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/source_file.h"
#include "tv/dos/errors.h"
#include "tv/dos/host_name.h"

namespace {
constexpr uint8_t hlSourceFile = 101;

void WriteHead(TProtoDialog* dialog) {
    TSourceFile& out = Design().SourceFile;
    out.WriteLine("TDialog* makeDialog(void)");
    out.WriteLine("{");
    out.WriteLine("TView *control, *histry;");
    out.WriteLine("ushort value;");
    out.WriteLine();
    const TRect r = dialog->DesignedBounds();
    out.Write("TDialog* dlg = new TDialog");
    WriteBounds(r.A, r.B - r.A);
    out.Write(", ");
    if (dialog->Title.empty())
        out.Write("0");
    else
        WriteQuoted(dialog->Title);
    out.WriteLine(");");
    out.WriteLine("if (!dlg) return 0;");
    out.WriteLine();
}

// The controls from the one in front of the Background up to First: back to
// front, oldest first unless the order was changed. Each writes its own block,
// then the labels linked to it write theirs.
void WriteControls(TProtoDialog* dialog) {
    for (TView* v : ControlsInOrder(*dialog)) {
        Message(dialog, evBroadcast, cmEmitCode, v);
        Message(dialog, evBroadcast, cmEmitAttached, v);
    }
}

void WriteTail() {
    TSourceFile& out = Design().SourceFile;
    out.WriteLine("dlg->selectNext(False);");
    out.WriteLine("return dlg;");
    out.WriteLine("};");
    out.WriteLine();
    // Packed, so that the structure matches the dialog's data record also
    // where a compiler would align a ushort after a char array of odd length.
    out.WriteLine("#pragma pack(push, 1)");
    out.WriteLine("struct dataRec");
    out.WriteLine("{");
    for (const std::string& line : Design().DataRecLines) WriteDataRecLine(line);
    out.WriteLine("};");
    out.WriteLine("#pragma pack(pop)");
    out.WriteLine();
}
}  // namespace

bool HasControls(const TProtoDialog* dialog) {
    return dialog != nullptr && FirstControl(*dialog) != nullptr;
}

void WriteDataRecLine(std::string_view line) {
    TSourceFile& out = Design().SourceFile;
    out.Write("    ");
    out.WriteLine(line);
}

void EmitSource(TProtoDialog* dialog) {
    Design().DataRecLines.clear();
    WriteHead(dialog);
    WriteControls(dialog);
    WriteTail();
    Design().DataRecLines.clear();
}

bool WriteSourceTo(const std::string& path) {
    TDesignState& design = Design();
    design.DataRecLines.clear();
    design.FieldCounter = 0;
    if (FileNameTooLong(path) || !design.SourceFile.Create(path)) {
        ErrorBox("Error opening " + path);
        return false;
    }
    EmitSource(design.ProtoDialog);
    if (!design.SourceFile.Close()) {
        ErrorBox("Error writing " + DisplayName(path));
        return false;
    }
    return true;
}

void WriteSource() {
    if (!HasControls(Design().ProtoDialog))
        return;
    std::string name;
    if (!PromptFileName("SRC", "Save source code as", pmAskOverwrite, hlSourceFile, name))
        return;
    WriteSourceTo(name);
}
