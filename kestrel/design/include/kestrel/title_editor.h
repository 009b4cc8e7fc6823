// The title editor of the dialog under design (Edit|Dialog Title).
#pragma once

// Runs the "Dialog Heading" dialog on ProtoDialog's title. OK takes the text
// typed (an empty text leaves the dialog without a title), redraws the dialog
// under design and, when the title changed, marks the design modified.
// Cancel, Esc or a memory shortage change nothing.
void EditDialogTitle();
