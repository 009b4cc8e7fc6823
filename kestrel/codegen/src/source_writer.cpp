#include "kestrel/source_writer.h"

#include <unordered_map>
#include <vector>

#include "kestrel/code_pieces.h"
#include "kestrel/commands.h"
#include "kestrel/control_order.h"
#include "kestrel/design_control.h"
#include "kestrel/design_state.h"
#include "kestrel/file_names.h"
#include "kestrel/messages.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/source_file.h"
#include "kestrel/view_type_test.h"
#include "tv/dos/errors.h"
#include "tv/dos/host_name.h"

namespace {
constexpr uint8_t hlSourceFile = 101;

void WriteHead(TSourceFile& out, const TProtoDialog& dialog) {
    out.WriteLine("TDialog* makeDialog(void)");
    out.WriteLine("{");
    out.WriteLine("TView *control, *histry;");
    out.WriteLine("ushort value;");
    out.WriteLine();
    const TRect r = dialog.DesignedBounds();
    out.Write("TDialog* dlg = new TDialog");
    WriteBounds(out, r.A, r.B - r.A);
    out.Write(", ");
    if (dialog.Title.empty())
        out.Write("0");
    else
        WriteQuoted(out, dialog.Title);
    out.WriteLine(");");
    out.WriteLine("if (!dlg) return 0;");
    out.WriteLine();
}

struct TWriterView {
    TView* View;
    TDesignControl* Control;  // nil for a view of no kind
};

// The dialog's views as the writer needs them, found in one pass: every view
// with its design-time part, front to back, and for each view the controls
// that write right after it (the labels linked to it), front to back as the
// dialog holds them.
struct TWriterViews {
    explicit TWriterViews(const TProtoDialog& dialog) {
        TViewTypeTest<TDesignControl> controls;
        for (TView* v = dialog.First(); v != nullptr; v = v->NextView()) {
            TDesignControl* control = controls.Cast(v);
            Views.push_back({v, control});
            if (control == nullptr)
                continue;
            if (const TView* after = control->WritesAfter())
                Followers[after].push_back(control);
        }
    }
    std::vector<TWriterView> Views;
    std::unordered_map<const TView*, std::vector<TDesignControl*>> Followers;
};

// v's own block unless it belongs to another control, then the blocks of the
// views that write after it.
void WriteBlock(TSourceFile& out, const TWriterView& v, const TWriterViews& views) {
    if (v.Control != nullptr && !v.Control->IsAttached())
        v.Control->WriteCode(out);
    const auto it = views.Followers.find(v.View);
    if (it == views.Followers.end())
        return;
    for (TDesignControl* follower : it->second) follower->WriteCode(out);
}

// The controls in their order (control_order.h), from the one in front of
// the Background up to First: back to front, oldest first unless the order
// was changed. Each writes its own block, then the labels linked to it write
// theirs.
void WriteControls(TSourceFile& out, const TProtoDialog& dialog) {
    const TWriterViews views(dialog);
    const TView* first = FirstControl(dialog);
    bool reached = false;
    for (auto v = views.Views.rbegin(); v != views.Views.rend(); ++v) {
        reached = reached || v->View == first;
        if (reached)
            WriteBlock(out, *v, views);
    }
}

void WriteTail(TSourceFile& out) {
    out.WriteLine("dlg->selectNext(False);");
    out.WriteLine("return dlg;");
    out.WriteLine("};");
    out.WriteLine();
    // Packed, so that the structure matches the dialog's data record also
    // where a compiler would align a ushort after a char array of odd length.
    out.WriteLine("#pragma pack(push, 1)");
    out.WriteLine("struct dataRec");
    out.WriteLine("{");
    for (const std::string& line : out.DataRecLines) WriteDataRecLine(out, line);
    out.WriteLine("};");
    out.WriteLine("#pragma pack(pop)");
    out.WriteLine();
}
}  // namespace

bool HasControls(const TProtoDialog* dialog) {
    return dialog != nullptr && FirstControl(*dialog) != nullptr;
}

void WriteDataRecLine(TSourceFile& out, std::string_view line) {
    out.Write("    ");
    out.WriteLine(line);
}

void EmitSource(const TProtoDialog& dialog, TSourceFile& out) {
    WriteHead(out, dialog);
    WriteControls(out, dialog);
    WriteTail(out);
}

void EmitControl(const TProtoDialog& dialog, TView* v, TSourceFile& out) {
    const TWriterViews views(dialog);
    for (const TWriterView& w : views.Views)
        if (w.View == v)
            WriteBlock(out, w, views);
}

bool WriteSourceTo(const std::string& path) {
    TDesignState& design = Design();
    design.ResetFieldNames();
    TSourceFile out;
    if (FileNameTooLong(path) || !out.Create(path)) {
        ErrorBox("Error opening " + DisplayName(path));
        return false;
    }
    EmitSource(*design.ProtoDialog(), out);
    if (!out.Close()) {
        ErrorBox("Error writing " + DisplayName(path));
        return false;
    }
    return true;
}

void WriteSource() {
    if (!HasControls(Design().ProtoDialog()))
        return;
    std::string name;
    if (!PromptFileName("SRC", "Save source code as", pmAskOverwrite, hlSourceFile, name))
        return;
    WriteSourceTo(name);
}
