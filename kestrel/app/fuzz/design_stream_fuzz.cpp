// Feeds damaged design streams to the designer's stream registrations (every
// kind of control with its property record, as RegisterStreamTypes registers
// them). Whatever loads must survive being drawn on the desktop, giving and
// taking its data record, and being stored; what it stores must load again
// and store to the same bytes. Seeds: the designs and controls of the tests'
// golden files (fuzz/seeds).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "kestrel/design_state.h"
#include "kestrel/proto_dialog.h"
#include "kestrel/workbench_app.h"
#include "tv/fake_terminal.h"
#include "tv/file_streams.h"
#include "tv/program.h"
#include "tv/view.h"

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

// A plain application on an 80x25 fake terminal with the design state the
// designer's views work through, made once.
TProgram& Desk() {
    static FakeTerminal* terminal = [] {
        auto* t = new FakeTerminal(80, 25);
        t->Install();
        return t;
    }();
    static TApplication* app = [] {
        auto* a = new TApplication();
        a->InitViews();
        return a;
    }();
    static TDesignState* state = new TDesignState();
    (void)terminal;
    (void)state;
    return *app;
}

std::vector<uint8_t> Stored(TObject* object) {
    TMemoryStream out;
    out.Put(object);
    Check(out.Status == stOk);
    return out.Data();
}

// Draws the view on the desktop and hands its data record back and forth;
// the view stays on the desktop.
void ShowAndExchangeData(TView* view) {
    view->DrawView();
    size_t size = view->DataSize();
    if (size <= (1u << 20)) {
        std::vector<uint8_t> record(size + 1, 0xA5);
        view->GetData(record.data());
        Check(record[size] == 0xA5);  // GetData writes no more than DataSize
        view->SetData(record.data());
        view->DrawView();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        RegisterStreamTypes();
        return true;
    }();
    (void)registered;

    TMemoryStream in(data, size);
    TObject* loaded = in.Get();
    if (!loaded)
        return 0;
    TDeskTop* desk = Desk().DeskTop;
    std::vector<uint8_t> first;
    if (auto* dialog = dynamic_cast<TProtoDialog*>(loaded)) {
        // As the designer loads a design: it becomes the dialog under design.
        Design().ReplaceDialog(dialog, desk);
        ShowAndExchangeData(dialog);
        first = Stored(dialog);
        Design().ReplaceDialog(nullptr, desk);  // destroys it, as a later load does
    } else if (auto* view = dynamic_cast<TView*>(loaded)) {
        desk->Insert(view);
        ShowAndExchangeData(view);
        desk->Delete(view);
        first = Stored(view);
        delete view;
    } else {
        first = Stored(loaded);
        delete loaded;
    }

    TMemoryStream again(first.data(), first.size());
    std::unique_ptr<TObject> reloaded(again.Get());
    Check(reloaded != nullptr && again.Status == stOk);
    Check(Stored(reloaded.get()) == first);
    return 0;
}
