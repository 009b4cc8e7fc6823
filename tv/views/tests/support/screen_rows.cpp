/*
 * Cuts cells from a row's text; substr throws when x lies past its end.
 */
#include "screen_rows.h"

std::string RowAt(const FakeTerminal& t, int y, int x, int count) {
    return t.Row(y).substr(size_t(x), size_t(count));
}
