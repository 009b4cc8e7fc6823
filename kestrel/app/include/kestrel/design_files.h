// The file commands of the designer: Save (F2), Save As, Load (F3) and New,
// and the question about unsaved changes that guards every command which
// would throw the design away (New, Load, Exit). They work on the design
// state: ProtoDialog, DesignFileName and DesignModified.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TProtoDialog;

// History list of the design files' dialogs.
constexpr uint8_t hlDesignFiles = 100;

// With unsaved changes asks "<name> has been modified -- Save changes?" (or
// "Save changes?" while the design has no name), cut to 100 characters, with
// Yes, No and Cancel. Yes saves. False means the calling command must do
// nothing: Cancel (or Escape), and also Yes followed by a save that was
// cancelled in its file dialog or failed, so that nothing unsaved is lost.
bool AskSaveChanges();
// The question AskSaveChanges asks.
std::string SaveChangesQuestion();

// cmSave or cmSaveAs. Asks for a name ("Save as", pmBackup) for Save As and
// for a design without a name, then writes the design file, the old file
// becoming its backup once the new one is complete (BackupFor). "Error
// writing stream" when that fails; the file and its backup are then as they
// were and the design stays modified. True when the design was saved.
bool SaveDesign(uint16_t command);

// Asks about unsaved changes, then removes every control, leaving the
// dialog's background, frame, title and bounds. True when it did so.
bool ClearDesign();

// cmNew: ClearDesign, and when it went ahead the design has no name.
void NewDesign();

// cmLoad: the file dialog "Open a file" over "*.DLG", then LoadDesignNamed.
void LoadDesign();

// Load of a chosen name (the default extension already applied): a name
// that does not exist offers "New File" (the design empties and takes the
// name, nothing is written); an existing file is read into a new dialog,
// which replaces the design only when it was read whole. Otherwise "Not a
// current dialogbox file" or "Error reading file", and the design, its name
// and its flag stay as they were.
void LoadDesignNamed(const std::string& name);

// Makes a dialog read whole from a design file the dialog under design, in
// place of the old one, which is destroyed: its window flags become the
// design flags, the screen switches to 43/50 lines for a tall design where it
// can, and it fills the desktop when zoomed. Name and flag are the caller's.
void InstallLoadedDesign(std::unique_ptr<TProtoDialog> loaded);

// The design's stream form: the bytes a design file of it holds.
std::vector<uint8_t> DesignStreamForm();
// Edit|Undo and Edit|Redo (cmUndo, cmRedo): the design one step back or
// forward (TDesignState::Undo), read from its stream form as a design file
// is read and installed by InstallLoadedDesign; nothing while the design is
// not at rest or has no step that way.
void UndoDesign();
void RedoDesign();
// cmUndo and cmRedo enabled exactly while they would do something.
void UpdateUndoCommands();
