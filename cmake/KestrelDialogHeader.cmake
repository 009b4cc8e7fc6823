# Writes the header kestrel_add_dialog puts beside a generated source: makeDialog
# declared and dataRec defined inside the design's namespace, dataRec copied
# from the generated source (the lines from "#pragma pack(push, 1)" to
# "#pragma pack(pop)"), so that the two definitions are the same. Needs:
# SOURCE, HEADER, NAMESPACE, DESIGN.
file(READ ${SOURCE} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(FIND "${text}" "#pragma pack(push, 1)\nstruct dataRec\n" begin REVERSE)
string(FIND "${text}" "#pragma pack(pop)" end REVERSE)
if(begin EQUAL -1 OR end LESS begin)
  message(FATAL_ERROR "${SOURCE}: no dataRec in the generated source")
endif()
math(EXPR length "${end} - ${begin} + 17")
string(SUBSTRING "${text}" ${begin} ${length} record)
file(WRITE ${HEADER} "// Made by kestrel_add_dialog from ${DESIGN}. Do not edit.
#pragma once

#include <tv/generated_dialog.h>

namespace ${NAMESPACE} {
GENERATED_DIALOG_NAMES

// A new dialog as designed; the caller owns it.
TDialog* makeDialog(void);

// The dialog's data record (GetData, SetData), member for member. Without
// data-carrying controls it is empty: sizeof 1, where DataSize() is 0.
${record}

}  // namespace ${NAMESPACE}
")
