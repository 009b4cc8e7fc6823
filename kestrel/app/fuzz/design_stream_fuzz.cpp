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

// A plain application on an 80x25 fake terminal, made once.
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
    (void)terminal;
    return *app;
}

std::vector<uint8_t> Stored(TObject* object) {
    TMemoryStream out;
    out.Put(object);
    Check(out.Status == stOk);
    return out.Data();
}

// Draws the view on the desktop and hands its data record back and forth.
void Exercise(TView* view) {
    TDeskTop* desk = Desk().DeskTop;
    desk->Insert(view);
    view->DrawView();
    size_t size = view->DataSize();
    if (size <= (1u << 20)) {
        std::vector<uint8_t> record(size + 1, 0xA5);
        view->GetData(record.data());
        Check(record[size] == 0xA5);  // GetData writes no more than DataSize
        view->SetData(record.data());
        view->DrawView();
    }
    desk->Delete(view);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        RegisterStreamTypes();
        return true;
    }();
    (void)registered;
    TProgram& desk = Desk();
    (void)desk;

    TMemoryStream in(data, size);
    std::unique_ptr<TObject> loaded(in.Get());
    if (!loaded)
        return 0;
    if (auto* view = dynamic_cast<TView*>(loaded.get()))
        Exercise(view);
    const std::vector<uint8_t> first = Stored(loaded.get());

    TMemoryStream again(first.data(), first.size());
    std::unique_ptr<TObject> reloaded(again.Get());
    Check(reloaded != nullptr && again.Status == stOk);
    Check(Stored(reloaded.get()) == first);
    return 0;
}
