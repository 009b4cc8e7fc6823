// Object types of the input line, history, scroll bar and list box classes in
// streams, and their registration.
#pragma once

#include <cstdint>

constexpr uint16_t otScrollBar = 3, otInputLine = 11, otListBox = 16, otHistory = 19;

// Registers TScrollBar, TInputLine, TListBox and THistory under the types
// above (and the collections, which list boxes store). TListViewer,
// TSortedListBox and the history window are not registered: they have the
// stream constructors and Store for classes derived from them. Safe to call
// more than once; a class or type already registered is left as it is.
void RegisterLists();
