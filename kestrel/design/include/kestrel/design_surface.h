// The design surface as the program starts with it: an empty "Sketchpad"
// dialog as large as the desktop, filled with the patterned background.
#pragma once

class TGroup;
class TProtoDialog;

// Creates the dialog under design on the desktop's extent, gives it the
// design flags and its background and inserts it into desktop, which owns it.
// Returns it; the design state's StartDesign makes it ProtoDialog.
TProtoDialog* BuildDesignSurface(TGroup* desktop);
