/*
 * Mirrors the file list's focused entry in a name field, unless that field is itself selected, so
 * typing is not overwritten.
 */
#include "tv/file_input_line.h"

#include "tv/dos/host_name.h"
#include "tv/file_dialog.h"

TFileInputLine::TFileInputLine(const TRect& bounds, int aMaxLen) : TInputLine(bounds, aMaxLen) {
    EventMask |= evBroadcast;
}

void TFileInputLine::HandleEvent(TEvent& event) {
    TInputLine::HandleEvent(event);
    if (event.What != evBroadcast || event.Command != cmFileFocused || event.InfoPtr == nullptr ||
        (State & sfSelected))
        return;
    const auto* rec = InfoAs<const TFileRec>(event);
    std::string text = rec->Name;
    if (rec->IsDirectory()) {
        text += '/';
        if (auto* dialog = dynamic_cast<TFileDialog*>(Owner))
            text += dialog->WildCard;
    }
    // The full name is remembered before conversion and cutting, since "bad?.dlg" on screen may
    // stand for other bytes.
    picked_ = text;
    text = DisplayName(text);
    if (int(text.size()) > MaxLen)
        text.resize(std::size_t(MaxLen));
    shown_ = text;
    Data = text;
    CurPos = FirstPos = SelStart = SelEnd = 0;
    DrawView();
}

// Once the text differs from what was shown, the typed text counts.
std::string TFileInputLine::Name() const {
    return !shown_.empty() && Data == shown_ ? picked_ : Data;
}
