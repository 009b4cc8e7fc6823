// Word wrapping for message boxes.
#include "msgbox_wrap.h"

namespace msgbox {

std::vector<std::string> WrapText(std::string_view text, int width) {
    std::vector<std::string> lines;
    // Besides giving no rows, this protects the loop below: with a width of 0 the cutting step
    // would never shorten the word.
    if (width <= 0)
        return lines;
    size_t w = size_t(width);
    size_t pos = 0;
    // The test is <= so that an empty text, or the empty part after a last newline, still passes
    // through once.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view para =
            text.substr(pos, nl == std::string_view::npos ? text.size() - pos : nl - pos);
        std::string line;
        size_t i = 0;
        bool any = false;
        while (i < para.size()) {
            while (i < para.size() && para[i] == ' ') ++i;
            if (i >= para.size())
                break;
            size_t end = para.find(' ', i);
            if (end == std::string_view::npos)
                end = para.size();
            std::string_view word = para.substr(i, end - i);
            i = end;
            while (!word.empty()) {
                // The 1 is the space before the word: "two" and "words" need 3 + 1 + 5 = 9
                // columns.
                size_t need = line.empty() ? word.size() : line.size() + 1 + word.size();
                if (need <= w) {
                    if (!line.empty())
                        line += ' ';
                    line += word;
                    word = {};
                } else if (line.empty()) {
                    // Cuts a word only at the start of a line: "abcdefghijkl" at width 5 gives
                    // "abcde" and "fghij", and "kl" stays in line for later words to join.
                    line = std::string(word.substr(0, w));
                    word = word.substr(w);
                    lines.push_back(line);
                    line.clear();
                } else {
                    // The word is kept; the next pass tries it on an empty line.
                    lines.push_back(line);
                    line.clear();
                }
            }
            // Stays false for a paragraph without words, which then still yields one empty line.
            any = true;
        }
        if (!line.empty() || !any)
            lines.push_back(line);
        if (nl == std::string_view::npos)
            break;
        pos = nl + 1;
    }
    // A text ending in a newline gives no extra empty line.
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

}  // namespace msgbox
