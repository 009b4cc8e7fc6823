// The default field names of the controls that carry data: Field1, Field2, ...
#pragma once

#include <cstdint>
#include <string>

// 0 at program start; the source writer sets it back to 0 each time it starts
// writing a source file. Nothing else resets it.
extern uint16_t FieldCounter;

// Increments FieldCounter and returns "Field" followed by the new value.
std::string NextFieldName();
