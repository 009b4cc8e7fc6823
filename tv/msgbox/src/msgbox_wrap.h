// Word wrapping for message boxes: how many rows a text needs, so that the
// box can be made tall enough. Internal to the menus library.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace msgbox {

// Breaks text into lines of at most width characters at spaces; a newline
// always breaks, and a word longer than the width is cut.
std::vector<std::string> WrapText(std::string_view text, int width);

}  // namespace msgbox
