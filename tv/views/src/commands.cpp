// The program's one set of enabled commands.
#include "tv/view.h"

namespace {
// Builds the starting set: commands 0 to 255 on, then the five window commands off. The static
// initialiser and ResetCommands both use it, so start-up and reset agree.
TCommandSet InitialCommands() {
    TCommandSet s;
    for (int i = 0; i <= 255; ++i) s.EnableCmd(uint16_t(i));
    // The window commands are enabled while a window that has them is selected.
    for (uint16_t c : {cmZoom, cmClose, cmResize, cmNext, cmPrev}) s.DisableCmd(c);
    return s;
}
}  // namespace

TCommandSet TView::CurCommandSet = InitialCommands();
bool TView::CommandSetChanged = false;

bool TView::CommandEnabled(uint16_t command) {
    return CurCommandSet.Has(command);
}

// Changes a copy, not CurCommandSet itself, so that SetCommands can still compare old with new and
// raise CommandSetChanged only for a real difference.
void TView::SetCmdState(const TCommandSet& commands, bool enable) {
    TCommandSet s = CurCommandSet;
    if (enable)
        s.EnableCmd(commands);
    else
        s.DisableCmd(commands);
    SetCommands(s);
}

void TView::EnableCommands(const TCommandSet& commands) {
    SetCmdState(commands, true);
}
void TView::DisableCommands(const TCommandSet& commands) {
    SetCmdState(commands, false);
}

void TView::EnableCommand(uint16_t command) {
    TCommandSet s;
    s.EnableCmd(command);
    EnableCommands(s);
}

void TView::DisableCommand(uint16_t command) {
    TCommandSet s;
    s.EnableCmd(command);
    DisableCommands(s);
}

void TView::GetCommands(TCommandSet& commands) {
    commands = CurCommandSet;
}
TCommandSet TView::GetCommands() {
    return CurCommandSet;
}

void TView::SetCommands(const TCommandSet& commands) {
    if (commands == CurCommandSet)
        return;
    CurCommandSet = commands;
    CommandSetChanged = true;
}

// Raises the flag without comparing, unlike SetCommands: a reset that alters nothing still counts
// as a change.
void TView::ResetCommands() {
    CurCommandSet = InitialCommands();
    CommandSetChanged = true;
}
