// Operations|Write resource file (cmWriteResource): the dialog under design
// as plain framework objects in a resource file, under a key the user types.
// The menu command stays disabled; the writer works when the command arrives.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class TDialog;
class TProtoDialog;

// Asks for the file name and the key, then writes the plain copy of the
// dialog under design (MakePlainCopy) with PutResource. Does nothing for a
// design without controls or when a dialog is cancelled; shows "Resource file
// error" when the file could not be written. The design is not changed.
void WriteResource();

// Writes the plain copy of design under key into the file name: a new
// file, or an existing one moved to its backup first (PutResource). False
// when the file could not be written (a name longer than MaxFileNameLen
// included), and, with nothing touched, when that backup would be the
// design's own file (Design().DesignFileName(), a design kept as a ".BKP"),
// which the move would destroy; nothing is shown.
bool WriteResourceFile(TProtoDialog& design, const std::string& name, std::string_view key);

// Whether writing a resource into the existing file name would move it onto
// file (its backup is that very file), which would then be lost.
bool ResourceBackupIsFile(const std::string& name, const std::string& file);

// The key dialog "Resource key string", built but not run. Its data is the
// key: a length byte and up to 24 characters.
std::unique_ptr<TDialog> ResourceKeyDialog();

// What the writer shows when a file could not be written.
inline constexpr const char* ResourceFileErrorText = "Resource file error";
