/*
 * Builds the dialogs and the help window, runs them modally and destroys them afterwards. Menu
 * commands reach HandleDialogsCommand, whose runners construct a dialog, pass it through
 * ValidView, execute it on the desktop, read its fields and only then delete it. Help takes
 * another route: HelpHook sees cmHelp while events are being fetched, so it also works above a
 * running dialog. The HelpCtx given to each dialog selects its topic.
 */
#include "demo_dialogs.h"

#include <string>

#include "tv/button.h"
#include "tv/check_boxes.h"
#include "tv/dos/environment.h"
#include "tv/dos/path.h"
#include "tv/file_dialog.h"
#include "tv/file_streams.h"
#include "tv/help/helpwindow.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/msgbox.h"
#include "tv/radio_buttons.h"
#include "tv/scroll_bar.h"
#include "tv/sorted_list_box.h"
#include "tv/static_text.h"
#include "tv/str.h"
#include "tv/string_collection.h"

namespace {

constexpr uint16_t hlName = 1;  // the name field's history list

// An unsorted list of heap strings.
class TPlainStrings : public TCollection {
public:
    using TCollection::TCollection;
    // FreeAll has to run here: once the base destructor is reached, virtual calls no longer arrive
    // at this class's FreeItem.
    ~TPlainStrings() override { FreeAll(); }
    void FreeItem(void* item) override { DisposeStr(static_cast<char*>(item)); }
};

template <class Collection>
Collection* Strings(std::initializer_list<const char*> items) {
    // Room for 8 items, growing by 4, so the seven strings of either list fit without growth.
    auto* c = new Collection(8, 4);
    for (const char* s : items) c->Insert(NewStr(s));
    return c;
}

// Set while HelpHook shows its window or error box, whose own event loops fetch events through the
// same hook.
bool HelpInUse = false;
}  // namespace

TMenuItem* NewDialogsMenu(TMenuItem* next) {
    TMenu* menu =
        NewMenu(NewItem("~C~ontrols...", "F7", kbF7, cmControlsDialog, hcControlsDialog,
                        NewItem("~O~pen file...", "F3", kbF3, cmFileDialog, hcFileDialog,
                                NewLine(NewItem("~H~elp", "F1", kbF1, cmHelp, hcHelpWindow)))));
    return NewSubMenu("~D~ialogs", hcNoContext, menu, next);
}

TControlsDialog* MakeControlsDialog() {
    auto* d = new TControlsDialog(TRect(0, 0, 60, 20), "Controls");
    d->Options |= ofCentered;
    d->HelpCtx = hcControlsDialog;
    // The leading \x03 centres the line; the escape ends there because O is no hex digit.
    d->Insert(new TStaticText(TRect(3, 2, 57, 3), "\x03One of every control; F1 shows help."));

    auto* name = d->NameLine = new TInputLine(TRect(3, 4, 30, 5), 30);
    d->Insert(name);
    d->Insert(new TLabel(TRect(2, 3, 8, 4), "~N~ame", name));
    d->Insert(new THistory(TRect(30, 4, 33, 5), name, hlName));

    auto* options = d->StyleBoxes =
        new TCheckBoxes(TRect(3, 7, 20, 10), {"~B~old", "~I~talic", "~U~nderline"});
    d->Insert(options);
    d->Insert(new TLabel(TRect(2, 6, 10, 7), "~O~ptions", options));

    auto* size = d->SizeButtons =
        new TRadioButtons(TRect(22, 7, 36, 10), {"S~m~all", "M~e~dium", "~L~arge"});
    d->Insert(size);
    d->Insert(new TLabel(TRect(21, 6, 26, 7), "~S~ize", size));

    auto* fruitBar = new TScrollBar(TRect(19, 12, 20, 17));
    d->Insert(fruitBar);
    auto* fruit = d->FruitList = new TListBox(TRect(3, 12, 19, 17), 1, fruitBar);
    d->Insert(fruit);
    d->Insert(new TLabel(TRect(2, 11, 9, 12), "~F~ruit", fruit));

    auto* colourBar = new TScrollBar(TRect(37, 12, 38, 17));
    d->Insert(colourBar);
    auto* colour = d->ColourList = new TSortedListBox(TRect(22, 12, 37, 17), 1, colourBar);
    d->Insert(colour);
    d->Insert(new TLabel(TRect(21, 11, 29, 12), "~C~olour", colour));

    d->Insert(new TButton(TRect(42, 4, 54, 6), "O~K~", cmOK, bfDefault));
    d->Insert(new TButton(TRect(42, 7, 54, 9), "Cancel", cmCancel, bfNormal));
    fruit->NewList(
        Strings<TPlainStrings>({"Pear", "Apple", "Plum", "Cherry", "Banana", "Quince", "Fig"}));
    colour->NewList(
        Strings<TStringCollection>({"Red", "Green", "Blue", "Cyan", "Magenta", "Brown", "Grey"}));
    // Insertion order is the Tab order; this moves on from the last button to the first control,
    // the name field.
    d->SelectNext(false);
    return d;
}

void RunControlsDialog() {
    TControlsDialog* d = MakeControlsDialog();
    // A null result means ValidView has already destroyed the dialog, so deleting it here would
    // free it twice.
    if (TProgram::Application->ValidView(d) == nullptr)
        return;
    if (TProgram::DeskTop->ExecView(d) == cmOK) {
        const std::string colour = d->ColourList->GetText(d->ColourList->Focused, 255);
        const std::string fruit = d->FruitList->GetText(d->FruitList->Focused, 255);
        // Check boxes set one bit per item and radio buttons give an index from 0: Bold with
        // Underline is 1 + 4 = 5, Large is 2.
        MessageBoxF(mfInformation | mfOKButton, "Name \"%s\", options %u, size %u, %s, %s.",
                    d->NameLine->Data.c_str(), unsigned(d->StyleBoxes->Value),
                    unsigned(d->SizeButtons->Value), fruit.c_str(), colour.c_str());
    }
    delete d;
}

void RunFileDialog() {
    auto* d = new TFileDialog("*", "Open a file", "~N~ame", fdOpenButton | fdHelpButton, 100);
    d->HelpCtx = hcFileDialog;
    if (TProgram::Application->ValidView(d) == nullptr)
        return;
    const uint16_t result = TProgram::DeskTop->ExecView(d);
    // Fetched before the delete whatever the result, but shown only after Open or OK.
    const std::string name = d->GetFileName();
    delete d;
    if (result == cmFileOpen || result == cmOK)
        MessageBoxF(mfInformation | mfOKButton, "You chose %s", name.c_str());
}

void HandleDialogsCommand(TEvent& event) {
    if (event.What != evCommand)
        return;
    switch (event.Command) {
        case cmControlsDialog:
            TProgram::Application->ClearEvent(event);
            RunControlsDialog();
            break;
        case cmFileDialog:
            TProgram::Application->ClearEvent(event);
            RunFileDialog();
            break;
        default:
            break;
    }
}

std::string DemoHelpFileName() {
    std::string fromEnv = GetEnv("KF_DEMO_HELP");
    if (!fromEnv.empty())
        return fromEnv;
    std::string dir, name, ext;
    // FSplit leaves the trailing separator on dir, so /opt/demo/demo_app gives /opt/demo/DEMO.HLP.
    FSplit(ProgramPath(), dir, name, ext);
    return dir + "DEMO.HLP";
}

void HelpHook(TProgram& app, TEvent& event) {
    if (event.What != evCommand || event.Command != cmHelp || HelpInUse)
        return;
    HelpInUse = true;
    auto* file = new THelpFile(new TDosStream(DemoHelpFileName().c_str(), stOpenRead));
    // The file is deleted here only when opening fails; otherwise the help window takes it over
    // and frees it.
    if (file->Stream->Status != stOk) {
        MessageBox("Could not open help file.", mfError | mfOKButton);
        delete file;
    } else {
        // Taken before the help window runs, while the view in use still decides it: inside the
        // controls dialog it is 10.
        const uint16_t context = app.GetHelpCtx();
        auto* w = new THelpWindow(file, context);
        w->HelpCtx = context;
        if (app.ValidView(w) != nullptr) {
            app.ExecView(w);
            delete w;
        }
        app.ClearEvent(event);
    }
    HelpInUse = false;
}
