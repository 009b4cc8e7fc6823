// The two views a message box is made of: a block of wrapped, centred text
// and a push button. Internal to the menus library.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tv/view.h"

namespace msgbox {

// Breaks text into lines of at most width characters at spaces; a newline
// always breaks, and a word longer than the width is cut.
std::vector<std::string> WrapText(std::string_view text, int width);

// Text drawn in the dialog's static-text colour, each line centred.
class TMessageText : public TView {
public:
    TMessageText(const TRect& bounds, std::string_view text);
    void Draw() override;
    std::string Text;
};

// A button two rows high (the title row and its shadow). A click, Alt+its
// letter, its letter alone, Space while focused, or Enter while focused sends
// its command to the dialog.
class TMessageButton : public TView {
public:
    TMessageButton(const TRect& bounds, std::string_view title, uint16_t command);
    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;
    void Press();
    std::string Title;
    uint16_t Command;
};

}  // namespace msgbox
