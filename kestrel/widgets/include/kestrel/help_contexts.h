// Help-context numbers of the designer: topic numbers of its help file
// KESTHELP.HLP and the ranges the status line chooses its keys by.
#pragma once

#include <cstdint>

// ---- Menu items ----------------------------------------------------------------
constexpr uint16_t hcDialogTitle = 10, hcEditSelected = 11, hcDeleteSelected = 12,
                   hcLoadHelpCtx = 16, hcAddMenu = 23, hcAddLabel = 24, hcAddInputLine = 25,
                   hcAddListBox = 26, hcAddButton = 27, hcAddStaticText = 28, hcAddCheckBoxes = 29,
                   hcAddRadioButtons = 30, hcResize = 36, hcWriteSource = 37, hcWriteResource = 38,
                   hcLoad = 39, hcSave = 40, hcNew = 41, hcDosShell = 42, hcOrder = 43, hcTry = 44,
                   hcUndo = 45, hcRedo = 46;

// ---- Fields of the property dialogs ---------------------------------------------
constexpr uint16_t hcFieldName = 14, hcHelpContext = 15, hcClassName = 17, hcCommand = 18,
                   hcButtonWidth = 19, hcTextSize = 20, hcClusterWidth = 21, hcScrollBarOption = 22,
                   hcHistoryId = 31, hcCheckBoxItems = 32, hcCheckBoxDefaults = 33,
                   hcRadioDefault = 34, hcRadioItems = 35;

// ---- Modes of the design surface --------------------------------------------------
constexpr uint16_t hcOrderMode = 100, hcTryMode = 200;
