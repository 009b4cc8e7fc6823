// TStatusLine: drawing the keys of the chosen definition, sending their
// commands, and following the help context.
#include "tv/status_line.h"

namespace {
// The same six colours as the menus.
constexpr char cpStatusLine[] = "\x02\x03\x04\x05\x06\x07";

// Next is read before the delete, because the node is gone afterwards.
template <class T>
void DeleteChain(T* p) {
    while (p != nullptr) {
        T* next = p->Next;
        delete p;
        p = next;
    }
}
}  // namespace

// Frees the items but not Next; the status line walks the chain of definitions itself.
TStatusDef::~TStatusDef() {
    DeleteChain(Items);
}

// Puts the new item in front of next, so nested calls build the list in reading order.
TStatusItem* NewStatusKey(std::string_view text, uint16_t keyCode, uint16_t command,
                          TStatusItem* next) {
    auto* p = new TStatusItem;
    p->Next = next;
    p->Text = std::string(text);
    p->KeyCode = keyCode;
    p->Command = command;
    return p;
}

// The range runs from min to max, both included. The definition takes over the items and frees
// them with itself.
TStatusDef* NewStatusDef(uint16_t min, uint16_t max, TStatusItem* items, TStatusDef* next) {
    auto* p = new TStatusDef;
    p->Next = next;
    p->Min = min;
    p->Max = max;
    p->Items = items;
    return p;
}

// Pre-processing lets the status keys act before the focused view sees them. The broadcast mask is
// needed to hear that the command set changed. FindItems comes last because it reads Defs.
TStatusLine::TStatusLine(const TRect& bounds, TStatusDef* defs)
    : TStatusLineBase(bounds), Defs(defs) {
    Options |= ofPreProcess;
    EventMask |= evBroadcast;
    GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    FindItems();
}

// Deleting the definitions also frees their items. Items only points into one of them and must not
// be freed separately.
TStatusLine::~TStatusLine() {
    DeleteChain(Defs);
}

TPalette TStatusLine::GetPalette() const {
    // The minus one leaves out the terminating zero of the string.
    return TPalette(cpStatusLine, sizeof cpStatusLine - 1);
}

// The first definition whose range holds HelpCtx wins, so list order counts where ranges overlap.
// With no match Items is null and the line is drawn blank.
void TStatusLine::FindItems() {
    TStatusDef* p = Defs;
    while (p != nullptr && (HelpCtx < p->Min || HelpCtx > p->Max)) p = p->Next;
    Items = p != nullptr ? p->Items : nullptr;
}

void TStatusLine::Draw() {
    DrawSelect(Selected);
}

void TStatusLine::DrawSelect(TStatusItem* selected) {
    uint16_t normal = GetColor(0x0301), select = GetColor(0x0604);
    uint16_t normalDisabled = GetColor(0x0202), selectDisabled = GetColor(0x0505);
    TDrawBuffer b;
    b.MoveChar(0, ' ', uint8_t(normal), Size.X);
    int x = 0;
    for (TStatusItem* t = Items; t != nullptr; t = t->Next) {
        // An item without text takes no room, but HandleEvent still answers its key.
        if (t->Text.empty())
            continue;
        int l = TDrawBuffer::CStrLen(t->Text);
        // An item takes its text plus a blank on each side: "~F1~ Help" counts 7 and fills columns
        // 0 to 8, and the next starts at 9. Once one does not fit, x is past the edge and no later
        // item is drawn.
        if (x + l < Size.X) {
            bool enabled = CommandEnabled(t->Command);
            uint16_t color = t == selected ? (enabled ? select : selectDisabled)
                                           : (enabled ? normal : normalDisabled);
            b.MoveChar(x, ' ', uint8_t(color), 1);
            b.MoveCStr(x + 1, t->Text, color);
            b.MoveChar(x + l + 1, ' ', uint8_t(color), 1);
        }
        x += l + 2;
    }
    WriteLine(0, 0, Size.X, 1, b);
}

// Repeats the layout of DrawSelect, so the two must change together or clicks land on the wrong
// item. The blanks on both sides belong to the item.
TStatusItem* TStatusLine::ItemAt(int x) const {
    int i = 0;
    for (TStatusItem* t = Items; t != nullptr; t = t->Next) {
        if (t->Text.empty())
            continue;
        int l = TDrawBuffer::CStrLen(t->Text);
        if (i + l >= Size.X)
            break;  // not shown
        if (x >= i && x < i + l + 2)
            return t;
        i += l + 2;
    }
    return nullptr;
}

void TStatusLine::HandleEvent(TEvent& event) {
    TStatusLineBase::HandleEvent(event);
    switch (event.What) {
        case evMouseDown: {
            // The item under the mouse is shown pressed while the button is
            // held; releasing on it sends its command.
            auto under = [this](const TEvent& e) {
                // ItemAt looks only at the column, so MouseInView must first rule out other rows.
                return MouseInView(e.Where) ? ItemAt(MakeLocal(e.Where).X) : nullptr;
            };
            TStatusItem* t = under(event);
            Selected = t;
            DrawView();
            while (MouseEvent(event, evMouseMove)) {
                TStatusItem* now = under(event);
                if (now != Selected) {
                    Selected = now;
                    DrawView();
                }
            }
            t = under(event);
            Selected = nullptr;
            DrawView();
            // A disabled item may be shown pressed, but it sends nothing on release.
            if (t != nullptr && CommandEnabled(t->Command)) {
                TEvent e;
                e.What = evCommand;
                e.Command = t->Command;
                e.InfoPtr = nullptr;
                PutEvent(e);
            }
            ClearEvent(event);
            break;
        }
        case evKeyDown:
            for (TStatusItem* t = Items; t != nullptr; t = t->Next) {
                // The kbNoKey test keeps items without a key from matching an event that carries
                // none.
                if (t->KeyCode != kbNoKey && event.KeyCode == t->KeyCode &&
                    CommandEnabled(t->Command)) {
                    // The key event is turned into the command in place and not cleared, so it
                    // travels on as that command. The first enabled match wins.
                    event.What = evCommand;
                    event.Command = t->Command;
                    event.InfoPtr = nullptr;
                    return;
                }
            }
            break;
        case evBroadcast:
            if (event.Command == cmCommandSetChanged)
                DrawView();
            break;
        default:
            break;
    }
}

// Follows the help context of the top view. Nothing is redrawn while the context stays the same,
// so repeated calls are cheap. FindItems must run before DrawView, or the old keys would be
// painted.
void TStatusLine::Update() {
    TView* p = TopView();
    uint16_t h = p != nullptr ? p->GetHelpCtx() : hcNoContext;
    if (h != HelpCtx) {
        HelpCtx = h;
        FindItems();
        DrawView();
    }
}
