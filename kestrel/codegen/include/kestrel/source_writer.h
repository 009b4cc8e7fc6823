// The source writer: turns the dialog under design into C++ source text, a
// function makeDialog that builds the dialog and a structure dataRec that
// matches its data record. The writer hands each control in turn the sink of
// the run (kestrel/source_file.h), into which it writes its statements and
// appends its dataRec members; the writer writes the frame of the file around
// them and the members. The caller of EmitSource owns the sink; nothing the
// writer hands out needs releasing.
#pragma once

#include <string>
#include <string_view>

class TProtoDialog;
class TSourceFile;
class TView;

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

// Writes the whole text of dialog's source into out, whose run the caller has
// started (Create or CaptureInMemory): the head, the dlg line, the control
// blocks from back to front, each followed by the blocks of the labels linked
// to it, the tail and dataRec with the members the controls appended. Time is
// linear in the number of views.
void EmitSource(const TProtoDialog& dialog, TSourceFile& out);

// What EmitSource writes in v's turn: v's block (nothing for a view attached
// to another control), then the blocks of the views that write after it.
void EmitControl(const TProtoDialog& dialog, TView* v, TSourceFile& out);

// True when the dialog holds a control: its control order (control_order.h)
// is not empty.
bool HasControls(const TProtoDialog* dialog);

// Writes one member line of dataRec: four blanks, line and a line end.
void WriteDataRecLine(TSourceFile& out, std::string_view line);
