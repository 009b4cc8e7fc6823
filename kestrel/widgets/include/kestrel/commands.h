// Command numbers of the designer: the menu and status-line commands, and the
// broadcasts between the dialog under design and its controls.
#pragma once

#include <cstdint>

// ---- Menu and status-line commands -------------------------------------------
constexpr uint16_t cmLoadHelpCtx = 150, cmAbout = 151, cmAddStaticText = 153, cmAddInputLine = 154,
                   cmAddListBox = 155, cmAddRadioButtons = 156, cmAddCheckBoxes = 157,
                   cmAddButton = 158, cmEditSelected = 159, cmDeleteSelected = 160,
                   cmAddLabel = 162, cmTry = 166, cmOrder = 167, cmWriteSource = 168,
                   cmWriteResource = 169, cmLoad = 170, cmSave = 171, cmSaveAs = 172,
                   cmDialogTitle = 173, cmNew = 174, cmLines25 = 182, cmLines4350 = 183,
                   cmDosShell = 184, cmUndo = 185, cmRedo = 186;

// ---- Broadcasts to the controls of the dialog under design ---------------------
constexpr uint16_t cmFindAttached = 163, cmInertButton = 164, cmTryStart = 176, cmTryEnd = 177,
                   cmMakeCopy = 178, cmCopyAttached = 179, cmResetCopied = 180;
