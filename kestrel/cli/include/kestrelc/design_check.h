// The checks of kestrelc: mistakes in a design that the designer lets pass
// and the compiler or the finished program would find later. Each finding
// names the control (numbered as design_controls.h numbers them) and what is
// wrong. The checks read the controls through the table of kinds and the
// fields their records name (prop_field_list.h), so a new kind is checked as
// far as its field list goes without anything here.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "kestrelc/design_controls.h"
#include "tv/objects.h"

class TProtoDialog;
class TNoCaseCollection;

struct TFinding {
    int Control = 0;
    // The kind's name and, when its record has one, the field name: "Button"
    // or "Check boxes Field2".
    std::string Where;
    std::string What;
};

struct TCheckOptions {
    // The help-context names the controls may use (the two defaults and the
    // names of a header file); nil skips that check. Not owned.
    TNoCaseCollection* HelpNames = nullptr;
    // The header's name, for the findings.
    std::string HelpHeader;
};

// Every finding, ordered by control and, within a control, in the order of
// the checks; empty for a clean design. The dialog is only read.
std::vector<TFinding> CheckDesign(TProtoDialog& dialog, const TCheckOptions& options);
// The same for controls in the design's order in a dialog of dialogSize
// (its frame on the outermost cells).
std::vector<TFinding> CheckControls(std::span<const TDesignEntry> entries, TPoint dialogSize,
                                    const TCheckOptions& options);

// The findings of CheckControls as lines ("DESIGN: control N (Where): What"
// and a line end) appended to out, in the same order, made straight into
// the text; the number of findings.
size_t AppendFindingLines(std::string& out, const std::string& design,
                          std::span<const TDesignEntry> entries, TPoint dialogSize,
                          const TCheckOptions& options);
// The same for the findings of CheckDesign.
size_t AppendDesignFindingLines(std::string& out, const std::string& design, TProtoDialog& dialog,
                                const TCheckOptions& options);

// "DESIGN: control N (Where): What".
std::string FindingLine(const std::string& design, const TFinding& f);
// The same line appended to out, without a line end.
void AppendFindingLine(std::string& out, const std::string& design, const TFinding& f);

// Whether s is a C++ identifier that is no keyword.
bool IsCppIdentifier(std::string_view s);
// An identifier, or identifiers joined by "::" (a class in a namespace).
bool IsCppClassName(std::string_view s);
// An identifier the implementation keeps for itself: "_" and a capital
// letter at its start, or "__" anywhere.
bool IsReservedIdentifier(std::string_view s);
// A macro the C and C++ library headers define, as the build's compiler
// has them after the library headers the framework's headers include.
bool IsLibraryMacro(std::string_view s);
// A class or struct of the framework's headers.
bool IsFrameworkClass(std::string_view s);
// A name the source writer writes itself: the frame's variables and types,
// the framework classes it makes, the button flags.
bool IsGeneratedCodeName(std::string_view s);
// Why s cannot be a name of the user's in generated source (a member of
// dataRec, a command, a help context), tried in this order: no identifier,
// reserved, a library macro, a name the generated code uses, a framework
// class; empty when it can.
std::string_view IdentifierTrouble(std::string_view s);
