/*
 * Shows the listed path and, below it, either a problem text or the focused entry's details.
 * Broadcasts from the file list refresh a private copy of the entry, and Draw works from that copy
 * and from the Path and Problem strings the dialog sets. Setting those strings does not repaint;
 * the caller has to call DrawView.
 */
#include "tv/file_info_pane.h"
#include "tv/dos/host_name.h"

#include <algorithm>
#include <cstdio>

#include "tv/dos/find.h"
#include "tv/drawbuffer.h"

namespace {
constexpr char cpInfoPane[] = "\x1E";
constexpr const char* monthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The last `width` characters of a text that does not fit, so that the end
// of a long path stays visible.
std::string Tail(const std::string& s, int width) {
    // Tail("/usr/lib/", 4) gives "lib/"; a view too narrow for any text gives an empty string.
    if (width <= 0)
        return {};
    if (int(s.size()) <= width)
        return s;
    return s.substr(s.size() - std::size_t(width));
}
}  // namespace

std::string FileDateText(int32_t packed) {
    const DateTime t = UnpackTime(packed);
    // A month outside 1 to 12 falls back to January, which keeps the table index in range.
    const int month = t.Month >= 1 && t.Month <= 12 ? t.Month : 1;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s %2u, %4u", monthNames[month - 1], unsigned(t.Day),
                  unsigned(t.Year));
    return buf;
}

std::string FileTimeText(int32_t packed) {
    const DateTime t = UnpackTime(packed);
    // Hour 0 becomes 12am, 12 becomes 12pm and 17 becomes 5pm.
    const unsigned hour12 = t.Hour % 12 == 0 ? 12u : unsigned(t.Hour % 12);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%2u:%02u%s", hour12, unsigned(t.Min) % 60u,
                  t.Hour >= 12 ? "pm" : "am");
    return buf;
}

TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds) {
    EventMask |= evBroadcast;
}

TPalette TFileInfoPane::GetPalette() const {
    // The size leaves out the literal's terminating zero, which is not a palette entry.
    return TPalette(cpInfoPane, sizeof cpInfoPane - 1);
}

void TFileInfoPane::Draw() {
    const uint8_t color = uint8_t(GetColor(1));
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, Size.X);
    b.MoveStr(1, Tail(DisplayName(Path), Size.X - 2), color);
    WriteLine(0, 0, Size.X, 1, b);

    b.MoveChar(0, ' ', color, Size.X);
    // A problem text takes precedence over the entry, even while HasFile is set.
    if (!Problem.empty()) {
        b.MoveStr(1, Problem.substr(0, std::size_t(std::max(0, Size.X - 2))), color);
    } else if (HasFile) {
        // Name, then size (or "Directory"), date and time from the right.
        std::string right =
            FileBlock.IsDirectory() ? std::string("Directory") : std::to_string(FileBlock.Size);
        right += "  " + FileDateText(FileBlock.Time) + " " + FileTimeText(FileBlock.Time);
        // In a pane 47 wide, a directory's 31 characters of details start at column 15. The name
        // then gets 13 cells, columns 1 to 13, and column 14 stays blank as a separator.
        const int rightX = std::max(1, Size.X - 1 - int(right.size()));
        std::string name = DisplayName(FileBlock.Name);
        if (FileBlock.IsDirectory())
            name += '/';
        const int nameRoom = std::max(0, rightX - 2);
        if (int(name.size()) > nameRoom)
            name = name.substr(0, std::size_t(nameRoom));
        b.MoveStr(1, name, color);
        b.MoveStr(rightX, right, color);
    }
    WriteLine(0, 1, Size.X, 1, b);
    // One blank buffer fills all rows below the second.
    if (Size.Y > 2) {
        b.MoveChar(0, ' ', color, Size.X);
        WriteLine(0, 2, Size.X, Size.Y - 2, b);
    }
}

void TFileInfoPane::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What == evBroadcast && event.Command == cmFileFocused) {
        if (event.InfoPtr != nullptr) {
            // The record is copied, so later draws do not depend on the list still holding it.
            FileBlock = *InfoAs<const TFileRec>(event);
            HasFile = true;
        } else {
            // The old record stays in FileBlock, but Draw ignores it while HasFile is false.
            HasFile = false;
        }
        DrawView();
    }
}
