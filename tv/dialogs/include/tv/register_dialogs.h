// Registration of the framework's dialog classes under their standard object
// types: TDialog 10, TInputLine 11, TButton 12, TCluster 13, TRadioButtons 14,
// TCheckBoxes 15, TListBox 16, TStaticText 17, TLabel 18, THistory 19.
#pragma once

// Registers the classes above (through RegisterViews, RegisterControls and
// RegisterLists, so the other classes those register come with them: the
// frame, the scroll bar, the collections). Safe to call more than once; a
// conflicting registration is refused loudly, as RegisterTypeOnce does.
void RegisterDialogs();
