// The command handlers of the design surface that the application calls:
// trying the dialog under design (cmTry) and deleting its selected control
// with the views attached to it (cmDeleteSelected).
#pragma once

#include <cstdint>

#include "tv/objects.h"

class TProtoDialog;
class TView;

// Runs the dialog under design modally as the finished program would, then
// puts it back as it was for designing. Does nothing while a trial runs.
void TryDesign();

// Deletes the selected control of the dialog under design and every view
// attached to it; the selection moves to the control the deleted one belonged
// to, if any. Marks the design modified when a control was deleted.
void DeleteSelected();

// The selected control of d: its current subview unless that is the frame or
// the background; nil when none.
TView* SelectedControl(TProtoDialog& d);

// The move an arrow key asks for, recognised by its scan code alone: Right
// and Left by S columns, Up and Down by (S + 1) div 2 rows, where S is 4 with
// Shift held and 1 otherwise. False for any other key.
bool ArrowStep(uint8_t scanCode, bool shifted, TPoint& delta);

// Whether origin p keeps a control inside the interior of a dialog of the
// given size: 1 <= x <= size.X - 2 and 1 <= y <= size.Y - 2.
bool InsideInterior(TPoint p, TPoint dialogSize);
