// The dialogs of the demonstration: a dialog with one of every control, the
// file dialog and context help in the help window.
#pragma once

#include <cstdint>
#include <string>

#include "tv/dialog.h"
#include "tv/menus.h"
#include "tv/program.h"

constexpr uint16_t cmControlsDialog = 110, cmFileDialog = 111;
// Topics of the demonstration's help file (demo_help.txt).
constexpr uint16_t hcControlsDialog = 10, hcFileDialog = 11, hcHelpWindow = 12;

// The "Dialogs" menu, in front of next.
TMenuItem* NewDialogsMenu(TMenuItem* next);

class TInputLine;
class TCheckBoxes;
class TRadioButtons;
class TListBox;
class TSortedListBox;

// A dialog with a static text, labels, an input line with its history, check
// boxes, radio buttons, a list box and a sorted list box with scroll bars,
// and buttons; the list boxes own the lists they show.
class TControlsDialog : public TDialog {
public:
    using TDialog::TDialog;
    TInputLine* NameLine = nullptr;
    TCheckBoxes* StyleBoxes = nullptr;
    TRadioButtons* SizeButtons = nullptr;
    TListBox* FruitList = nullptr;
    TSortedListBox* ColourList = nullptr;
};
TControlsDialog* MakeControlsDialog();
// Runs the controls dialog; after OK a message box tells what was chosen.
void RunControlsDialog();
// Runs the file dialog on "*" in the current directory; after Open a message
// box tells the chosen name.
void RunFileDialog();
// Handles cmControlsDialog and cmFileDialog.
void HandleDialogsCommand(TEvent& event);

// The help file: DEMO.HLP beside the program, or the file KF_DEMO_HELP names.
std::string DemoHelpFileName();
// For the application's GetEvent: a cmHelp opens the help window on the
// current help context (never a second one from inside the first); a help
// file that cannot be read gives "Could not open help file.".
void HelpHook(TProgram& app, TEvent& event);
