// Feeds damaged design files to the designer's load path: the signature, Get
// with every registration of the program, the checks before a dialog is
// taken, and taking it in place of the design on the desktop. A refused file
// must leave the design on screen as it was; a taken one must be a dialog
// under design that draws, writes its source and saves again.
// The first input byte chooses how the rest is used: bit 0 set, as patches
// (two position bytes, one value byte) on the file of a small design with a
// static text, so that short inputs reach the fields behind the signature;
// clear, as the file itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "hex_file.h"
#include "kestrel/design_file.h"
#include "kestrel/design_files.h"
#include "kestrel/design_state.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/source_file.h"
#include "kestrel/source_writer.h"
#include "kestrel/workbench_app.h"
#include "tv/fake_terminal.h"
#include "tv/file_streams.h"
#include "tv/program.h"

namespace {

int SubViewCount(const TGroup* g) {
    int n = 0;
    for (TView* v = g->First(); v != nullptr; v = v->NextView()) ++n;
    return n;
}

void StartOnce() {
    static bool started = [] {
        // Never destroyed: the event manager's state may go first at exit.
        auto* term = new FakeTerminal(80, 25);
        term->Install();
        RegisterStreamTypes();
        auto* app = new TApplication();  // lives for the whole run, with the design
        app->InitViews();
        auto* design = new TDesignState();
        design->StartDesign(TProgram::DeskTop);
        return true;
    }();
    (void)started;
}

// The good files the damage starts from: a small design of a static text,
// and one of check boxes, radio buttons and a list box with its scroll bar
// (peer references both ways).
const std::vector<uint8_t>& GoodFile(uint8_t choice) {
    static const std::vector<uint8_t> small =
        ReadHexFile(std::string(KESTREL_APP_TEST_DATA) + "/small_design.dlg.hex");
    static const std::vector<uint8_t> kinds =
        ReadHexFile(std::string(KESTREL_APP_TEST_DATA) + "/../kinds/data/kinds_design.dlg.hex");
    return (choice & 2) != 0 ? kinds : small;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartOnce();
    if (size == 0 || GoodFile(data[0]).empty())
        return 0;
    std::vector<uint8_t> input;
    if (data[0] & 1) {
        input = GoodFile(data[0]);
        for (size_t i = 1; i + 2 < size; i += 3)
            input[(data[i] | size_t(data[i + 1]) << 8) % input.size()] = data[i + 2];
    } else {
        input.assign(data + 1, data + size);
    }
    TProtoDialog* before = Design().ProtoDialog();
    const int viewsBefore = SubViewCount(before);
    const std::string titleBefore = before->Title;

    TMemoryStream s(input.data(), input.size());
    TDesignRead read = ReadDesign(s);
    if (read.Result != TDesignReadResult::Ok) {
        if (read.Dialog != nullptr || Design().ProtoDialog() != before ||
            SubViewCount(Design().ProtoDialog()) != viewsBefore ||
            Design().ProtoDialog()->Title != titleBefore)
            std::abort();  // a refused file changed the design
        return 0;
    }
    InstallLoadedDesign(std::move(read.Dialog));
    if (Design().ProtoDialog() == nullptr || Design().ProtoDialog()->Owner != TProgram::DeskTop ||
        Design().ProtoDialog()->Background == nullptr)
        std::abort();
    TProgram::Application->Redraw();
    TSourceFile sink;
    sink.CaptureInMemory();
    EmitSource(*Design().ProtoDialog(), sink);
    sink.Close();
    TMemoryStream out;
    WriteDesign(out, Design().ProtoDialog());
    if (out.Status != stOk)
        std::abort();
    return 0;
}
