// Writes help files in the framework's help-file format (tv/help/helpformat.h).
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "tv/help/helptopic.h"

// The bytes of a help file holding `topics` by context number. Fails with a
// message when a topic cannot be stored: a paragraph longer than 65535
// bytes, more than 65535 paragraphs or cross references, a cross reference
// that is empty, overlaps the one before it, leaves its paragraph or its line,
// or a file larger than 4 GiB.
bool BuildHelpFile(const std::map<uint16_t, THelpTopic>& topics, std::string& bytes,
                   std::string& error);
