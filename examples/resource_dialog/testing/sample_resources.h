// A resource file for run_dialog's tests, written with the framework's own
// classes: under "Order" a dialog "Order form" (an input line with its label,
// two check boxes "~G~ift wrap" and "~E~xpress" with a label, buttons "O~K~"
// default and "Cancel") and under "Button" a plain button, which is no dialog.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes the file path: prefix (an executable image, or nothing), then the
// resources.
void WriteSampleResources(const std::string& path, const std::vector<uint8_t>& prefix = {});
