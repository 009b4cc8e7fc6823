// The program's own command and classes that kinds.DLG names.
#pragma once

#include <tv/generated_dialog.h>

constexpr unsigned short cmHello = 300;

// Named for the static text: takes the designer's text as the framework's.
class TNote : public generated_dialog::TStaticText {
public:
    using generated_dialog::TStaticText::TStaticText;
};

// Named for the input line (and cast to by its history): a class for the
// line kept in `control` derives from the generated dialog's input line.
class TCityLine : public generated_dialog::TInputLine {
public:
    using generated_dialog::TInputLine::TInputLine;
};
