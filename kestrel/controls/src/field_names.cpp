/*
 * Numbers new fields from one shared counter: the first is Field1, and after Field65535 comes
 * Field0.
 */
#include "kestrel/field_names.h"

uint16_t FieldCounter = 0;

std::string NextFieldName() {
    ++FieldCounter;
    return "Field" + std::to_string(FieldCounter);
}
