// The help source language, compiled into help topics.
//
//   ; a comment line
//   .topic hcSaveAs=1010        a topic: its name and its context number
//   Lines that start in column 1 are wrapped text: the lines of one
//   paragraph are joined with a blank and flow into the window's width.
//     Lines that start with a blank are shown as written, one by one.
//   A blank line ends a paragraph and stays an empty line.
//   {Save As:hcSaveAs} is a cross reference: the text "Save As" leads to the
//   topic hcSaveAs. {{ and }} stand for the braces themselves.
//
// The source is UTF-8; the help file holds code page 437.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tv/help/helptopic.h"

struct HelpDiagnostic {
    int Line = 0;  // 1-based; 0 for the file as a whole
    std::string Message;
};

struct CompiledHelp {
    std::map<uint16_t, THelpTopic> Topics;
    std::map<std::string, uint16_t> Names;  // topic name -> context
    std::vector<HelpDiagnostic> Errors;     // in line order; empty when the source is good
};

CompiledHelp ParseHelpSource(const std::string& source);

// Source text to help-file bytes; false with the errors when there are any.
bool CompileHelpSource(const std::string& source, std::string& bytes,
                       std::vector<HelpDiagnostic>& errors);

// "file:line: error: message" (or "file: error: message" for line 0).
std::string FormatDiagnostic(const std::string& file, const HelpDiagnostic& d);
