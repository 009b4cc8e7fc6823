// TCluster: layout, keyboard and mouse of the item clusters.
#include "tv/cluster.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "tv/group.h"
#include "tv/hot_key.h"
#include "tv/str.h"

namespace {
constexpr char cpCluster[] = "\x10\x11\x12\x12\x1F";
// Cells of an item in front of its text: the icon, whose third cell holds the mark.
constexpr int iconWidth = 5;
// Cells between a column's widest text and the next column.
constexpr int columnGap = 6;

uint16_t WordStarToArrow(uint16_t keyCode) {
    switch (keyCode) {
        case kbCtrlE:
            return kbUp;
        case kbCtrlX:
            return kbDown;
        case kbCtrlS:
            return kbLeft;
        case kbCtrlD:
            return kbRight;
        default:
            return keyCode;
    }
}
}  // namespace

TSItem* MakeSItems(const std::vector<std::string>& texts) {
    TSItem* list = nullptr;
    for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
        list = new TSItem(*it, list);
    }
    return list;
}

TCluster::TCluster(const TRect& bounds, TSItem* strings) : TView(bounds), Strings(0, 0) {
    int n = 0;
    for (TSItem* p = strings; p != nullptr; p = p->Next) {
        ++n;
    }
    Strings.SetLimit(n);
    while (strings != nullptr) {
        TSItem* next = strings->Next;
        Strings.AtInsert(Strings.Count(), NewStr(strings->Value.data(), strings->Value.size()));
        delete strings;
        strings = next;
    }
    InitCluster();
}

TCluster::TCluster(const TRect& bounds, std::initializer_list<std::string_view> strings)
    : TView(bounds), Strings(int(strings.size()), 0) {
    for (std::string_view s : strings) {
        Strings.AtInsert(Strings.Count(), NewStr(s.data(), s.size()));
    }
    InitCluster();
}

void TCluster::InitCluster() {
    Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    SetCursor(2, 0);
    ShowCursor();
}

int TCluster::ItemCount() const {
    return Strings.Count();
}

std::string_view TCluster::ItemText(int item) const {
    const char* text = Strings.StrAt(item);
    return text != nullptr ? std::string_view(text) : std::string_view();
}

TPalette TCluster::GetPalette() const {
    return TPalette(cpCluster, 5);
}

// ---- Data -------------------------------------------------------------------------

size_t TCluster::DataSize() {
    return sizeof(uint16_t);
}

void TCluster::GetData(void* rec) {
    if (rec != nullptr) {
        std::memcpy(rec, &Value, sizeof Value);
    }
}

void TCluster::SetData(const void* rec) {
    if (rec != nullptr) {
        std::memcpy(&Value, rec, sizeof Value);
        DrawView();
    }
}

// ---- Items ------------------------------------------------------------------------

bool TCluster::Mark(int) {
    return false;
}

void TCluster::Press(int) {}

void TCluster::MovedTo(int) {}

int TCluster::Row(int item) const {
    return item % Rows();
}

int TCluster::Column(int item) const {
    if (item < Rows()) {
        return 0;
    }
    int count = ItemCount();
    int col = -columnGap;
    int width = 0;
    for (int i = 0; i <= item; ++i) {
        if (i % Rows() == 0) {
            col += width + columnGap;
            width = 0;
        }
        if (i < count) {
            width = std::max(width, TDrawBuffer::CStrLen(ItemText(i)));
        }
    }
    return col;
}

int TCluster::FindSel(TPoint p) const {
    if (!GetExtent().Contains(p)) {
        return -1;
    }
    int count = ItemCount();
    int i = 0;
    // Past the last item every further column starts columnGap cells on, so
    // the walk ends within Size.X / columnGap steps.
    while (i < count && p.X >= Column(i + Rows())) {
        i += Rows();
    }
    int s = i + p.Y;
    return s < count ? s : -1;
}

// ---- Drawing ------------------------------------------------------------------------

void TCluster::DrawBox(std::string_view icon, const char marker[2]) {
    if (Size.X <= 0 || Size.Y <= 0) {
        return;
    }
    bool disabled = (State & sfDisabled) != 0;
    uint16_t normal = disabled ? GetColor(0x0505) : GetColor(0x0301);
    uint16_t selected = disabled ? normal : GetColor(0x0402);
    int count = ItemCount();
    // Left edges of the columns that start inside the view, found in one walk
    // over the items (columns only move right, so the rest cannot be seen).
    std::vector<int> columnX;
    for (int first = 0, x = 0; first < count && x < Size.X && x < maxViewWidth; first += Size.Y) {
        columnX.push_back(x);
        int widest = 0;
        for (int i = first; i < std::min(count, first + Size.Y); ++i) {
            widest = std::max(widest, TDrawBuffer::CStrLen(ItemText(i)));
        }
        x += widest + columnGap;
    }
    TDrawBuffer b;
    for (int row = 0; row < Size.Y; ++row) {
        b.MoveChar(0, ' ', uint8_t(normal & 0xFF), Size.X);
        for (size_t c = 0; c < columnX.size(); ++c) {
            int item = int(c) * Size.Y + row;
            if (item >= count) {
                continue;
            }
            int col = columnX[c];
            uint16_t color = (item == Sel && (State & sfSelected)) ? selected : normal;
            b.MoveChar(col, ' ', uint8_t(color & 0xFF), Size.X - col);
            b.MoveStr(col, icon, uint8_t(color & 0xFF));
            b.PutChar(col + 2, marker[Mark(item) ? 1 : 0]);
            b.MoveCStr(col + iconWidth, ItemText(item), color);
        }
        WriteLine(0, row, Size.X, 1, b);
    }
    if (Sel >= 0 && Sel < count) {
        SetCursor(Column(Sel) + 2, Row(Sel));
    }
}

// ---- Events -------------------------------------------------------------------------

void TCluster::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState & (sfSelected | sfDisabled)) {
        DrawView();
    }
}

void TCluster::MoveSel(int item) {
    Sel = int16_t(item);
    MovedTo(Sel);
    DrawView();
}

// A press moves Sel to the item under the mouse; the item is pressed when
// the button is released over it. The cursor shows while the mouse is on Sel.
void TCluster::HandleMouse(TEvent& event) {
    int i = FindSel(MakeLocal(event.Where));
    if (i >= 0) {
        Sel = int16_t(i);
    }
    DrawView();
    do {
        if (FindSel(MakeLocal(event.Where)) == Sel) {
            ShowCursor();
        } else {
            HideCursor();
        }
    } while (MouseEvent(event, evMouseMove));
    ShowCursor();
    if (i >= 0 && FindSel(MakeLocal(event.Where)) == Sel) {
        Press(Sel);
        DrawView();
    }
    ClearEvent(event);
}

// Up and Down wrap through all items; Right and Left move by a column and
// wrap to the next or previous row of the first or last column.
int TCluster::ArrowTarget(uint16_t keyCode, int s) const {
    int count = ItemCount();
    int rows = Rows();
    switch (keyCode) {
        case kbUp:
            return s > 0 ? s - 1 : count - 1;
        case kbDown:
            return s + 1 < count ? s + 1 : 0;
        case kbRight:
            s += rows;
            if (s >= count) {
                // Past the last column: the next row of the first column.
                s = (s + 1) % rows;
                if (s >= count) {
                    s = 0;
                }
            }
            return s;
        case kbLeft:
            if (s == 0) {
                return count - 1;
            }
            s -= rows;
            if (s < 0) {
                // Before the first column: the previous row of the last.
                s = ((count + rows - 1) / rows) * rows + s - 1;
                if (s >= count) {
                    s = count - 1;
                }
            }
            return s;
        default:
            return -1;
    }
}

bool TCluster::PressShortcut(TEvent& event, bool plain) {
    for (int i = 0; i < ItemCount(); ++i) {
        if (MatchesHotKey(HotKey(ItemText(i)), event.KeyCode, event.CharCode, plain)) {
            if (Focus()) {
                Sel = int16_t(i);
                MovedTo(Sel);
                Press(Sel);
                DrawView();
            }
            ClearEvent(event);
            return true;
        }
    }
    return false;
}

void TCluster::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (!(Options & ofSelectable)) {
        return;
    }
    if (event.What == evMouseDown) {
        HandleMouse(event);
        return;
    }
    int count = ItemCount();
    if (event.What != evKeyDown || count == 0) {
        return;
    }
    bool focused = (State & sfFocused) != 0;
    int s = std::clamp<int>(Sel, 0, count - 1);
    int target = ArrowTarget(WordStarToArrow(event.KeyCode), s);
    if (target >= 0) {
        // Arrows are the focused cluster's alone; unfocused, nobody's.
        if (focused) {
            MoveSel(target);
            ClearEvent(event);
        }
        return;
    }
    bool plain = focused || (Owner != nullptr && Owner->Phase == TPhase::phPostProcess);
    if (PressShortcut(event, plain)) {
        return;
    }
    if (focused && event.CharCode == ' ') {
        Press(s);
        DrawView();
        ClearEvent(event);
    }
}
