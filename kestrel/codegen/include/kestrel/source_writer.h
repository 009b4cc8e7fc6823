// The source writer: turns the dialog under design into C++ source text, a
// function makeDialog that builds the dialog and a structure dataRec that
// matches its data record. The controls write their own statements while
// they answer cmEmitCode and cmEmitAttached; the writer writes the frame of
// the file around them and the dataRec members they append. For one run it
// owns SourceFile and DataRecLines (kestrel/source_file.h); nothing it hands
// out needs releasing.
#pragma once

#include <string>
#include <string_view>

class TProtoDialog;

// The handler of cmWriteSource: does nothing for a design without controls;
// otherwise asks for the file name (default extension "SRC", the overwrite
// question) and writes the file there with WriteSourceTo.
void WriteSource();

// Writes the source of ProtoDialog to path, truncating an existing file, and
// reports a failure in one error box: "Error opening <path>" when the file
// cannot be created (a name longer than MaxFileNameLen included), "Error
// writing <path>" when any write of the run or the close failed. Resets
// FieldCounter to 0. Returns true when the whole file was written.
bool WriteSourceTo(const std::string& path);

// Writes the whole text of dialog's source into SourceFile, which the caller
// has opened (or set to capture): the head, the dlg line, the control blocks
// from back to front, the tail and dataRec. DataRecLines is emptied before and
// after.
void EmitSource(TProtoDialog* dialog);

// True when the dialog holds a control: its control order (control_order.h)
// is not empty.
bool HasControls(const TProtoDialog* dialog);

// Writes one member line of dataRec: four blanks, line and a line end.
void WriteDataRecLine(std::string_view line);
