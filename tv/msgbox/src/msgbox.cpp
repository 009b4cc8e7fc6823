// MessageBox: builds the dialog, runs it modally and returns the button's
// command.
#include "tv/msgbox.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "msgbox_wrap.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "tv/static_text.h"

namespace {
constexpr int boxWidth = 40, boxHeight = 9;
// The text area: from column 3 to two columns before the right frame, from
// row 2 to the row above the buttons' row.
constexpr int textLeft = 3, textRight = 2, textTop = 2, belowText = 3;
constexpr int buttonWidth = 10, buttonGap = 2;

TGroup* Host(uint16_t options) {
    if ((options & mfInsertInApp) || TProgram::DeskTop == nullptr)
        return TProgram::Application;
    return TProgram::DeskTop;
}

const char* TitleFor(uint16_t options) {
    switch (options & 0x03) {
        case mfError:
            return "Error";
        case mfInformation:
            return "Information";
        case mfConfirmation:
            return "Confirm";
        default:
            return "Warning";
    }
}
}  // namespace

uint16_t MessageBoxRect(const TRect& bounds, std::string_view text, uint16_t options) {
    TGroup* host = Host(options);
    if (host == nullptr || TProgram::Application == nullptr)
        return cmCancel;
    auto* dialog = new TDialog(bounds, TitleFor(options));
    TRect textArea(textLeft, textTop, dialog->Size.X - textRight, dialog->Size.Y - belowText);
    // Every line centred: the centring mark at the start of each line.
    std::string centred = "\x03";
    for (char c : text) {
        centred += c;
        if (c == '\n')
            centred += '\x03';
    }
    dialog->Insert(new TStaticText(textArea, centred));

    struct Kind {
        const char* title;
        uint16_t flag;
        uint16_t command;
    };
    static constexpr Kind kinds[] = {{"~Y~es", mfYesButton, cmYes},
                                     {"~N~o", mfNoButton, cmNo},
                                     {"O~K~", mfOKButton, cmOK},
                                     {"Cancel", mfCancelButton, cmCancel}};
    int count = 0;
    for (const Kind& k : kinds)
        if (options & k.flag)
            ++count;
    int width = count * buttonWidth + std::max(0, count - 1) * buttonGap;
    int x = (dialog->Size.X - width) / 2;
    int y = dialog->Size.Y - belowText;
    // The first button is the default one (Enter); Tab goes left to right.
    TButton* first = nullptr;
    for (const Kind& k : kinds) {
        if (!(options & k.flag))
            continue;
        auto* b = new TButton(TRect(x, y, x + buttonWidth, y + 2), k.title, k.command,
                              first == nullptr ? bfDefault : bfNormal);
        dialog->Insert(b);
        if (first == nullptr)
            first = b;
        x += buttonWidth + buttonGap;
    }
    if (first != nullptr)
        first->Select();

    // No memory test here: message boxes are how a shortage is reported
    // (OutOfMemory, "Insufficient memory ..."), and the safety pool is there
    // so that they can still be shown.
    uint16_t result = host->ExecView(dialog);
    delete dialog;
    return result;
}

uint16_t MessageBox(std::string_view text, uint16_t options) {
    TGroup* host = Host(options);
    if (host == nullptr)
        return cmCancel;
    // Text longer than the box's four rows makes the box taller, as far as
    // the host allows, so that no line is lost.
    int rows = int(msgbox::WrapText(text, boxWidth - textLeft - textRight).size());
    int height = std::clamp(boxHeight + std::max(0, rows - (boxHeight - textTop - belowText)),
                            boxHeight, std::max<int>(boxHeight, host->Size.Y));
    TRect r(0, 0, boxWidth, height);
    r.Move((host->Size.X - boxWidth) / 2, std::max(0, (host->Size.Y - height) / 2));
    return MessageBoxRect(r, text, options);
}

uint16_t MessageBoxF(uint16_t options, const char* format, ...) {
    char buf[1024];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    if (n < 0)
        buf[0] = '\0';
    return MessageBox(buf, options);
}
