// The event manager: PC keyboard and mouse events made from the host's input.
#include <algorithm>
#include <deque>
#include <optional>

#include "host.h"
#include "tv/drivers.h"
#include "tv/input_decoder.h"
#include "tv/keys.h"
#include "tv/termination.h"

uint16_t DoubleDelay = 8;
uint16_t RepeatDelay = 8;
bool MouseEvents = false;
uint8_t MouseButtons = 0;
TPoint MouseWhere{0, 0};

namespace {

// How long a partial escape sequence may wait for its next byte before a
// lone ESC counts as the Esc key.
constexpr int kEscapeWaitMs = 50;
// Input is read from the host only while fewer events than this wait, so a
// long paste stays in the host's buffer instead of being dropped here.
constexpr size_t kReadLimit = 1024;
// A bound that reading below kReadLimit never reaches: one chunk of bytes
// gives at most one record per byte.
constexpr size_t kMaxQueued = 4096;
constexpr size_t kReadChunk = 256;
// How long a bracketed paste may pause before the rest of it counts as lost
// (the terminal sends a paste in one go; this only ends a paste cut off).
constexpr int kPasteWaitMs = 500;

struct EventState {
    TInputDecoder decoder;
    std::deque<TInputRecord> keys;
    std::deque<TInputRecord> mice;
    uint8_t shiftState = 0;
    // Mouse history for double clicks and auto-repeat.
    uint8_t lastButtons = 0;
    TPoint lastWhere{0, 0};
    uint8_t downButtons = 0;
    TPoint downWhere{-1, -1};
    uint32_t downTicks = 0;
    bool lastWasDouble = false;
    bool everDown = false;
    uint32_t autoTicks = 0;
    uint32_t autoDelay = 0;
    // Buttons pressed where the screen was not (outside it, or while the
    // host was too small): their moves and release are dropped.
    uint8_t ignoredButtons = 0;
};

// Never destroyed: a host uninstalled from a static destructor at exit (a
// static FakeTerminal going away) still resets it, whatever the order in
// which the statics end.
EventState& State() {
    static EventState* state = new EventState;
    return *state;
}

uint32_t Now() {
    TClock* c = Host().clock;
    return c ? c->Ticks() : 0;
}

void Queue(std::deque<TInputRecord>& q, const TInputRecord& r) {
    if (q.size() < kMaxQueued)
        q.push_back(r);
}

void Drain() {
    EventState& s = State();
    TInputRecord r;
    while (s.decoder.Next(r)) {
        Queue(r.What == TInputRecord::Key ? s.keys : s.mice, r);
    }
}

// Reads what the host has, waiting at most timeoutMs for the first byte.
void Poll(int timeoutMs) {
    TakeTerminationRequest();
    THost& h = Host();
    EventState& s = State();
    if (!h.input)
        return;
    auto room = [&] { return s.keys.size() + s.mice.size() < kReadLimit; };
    bool got = false;
    TInputRecord r;
    while (room() && h.input->TakeRecord(r)) {
        Queue(r.What == TInputRecord::Key ? s.keys : s.mice, r);
        got = true;
    }
    uint8_t buf[kReadChunk];
    int wait = got ? 0 : timeoutMs;
    while (room()) {
        size_t n = h.input->Read(buf, sizeof buf, wait);
        wait = 0;
        if (n == 0)
            break;
        s.decoder.Feed(buf, n);
        Drain();
    }
    // A sequence or a paste has begun: wait a little for the rest of it. A
    // resize interrupts the wait without cutting the sequence off.
    bool resized = false;
    while ((s.decoder.Pending() || s.decoder.InPaste()) && room()) {
        size_t m =
            h.input->Read(buf, sizeof buf, s.decoder.Pending() ? kEscapeWaitMs : kPasteWaitMs);
        if (m == 0) {
            if (h.input->TakeResize()) {
                resized = true;
                continue;
            }
            s.decoder.Timeout();
            break;
        }
        s.decoder.Feed(buf, m);
        Drain();
    }
    Drain();
    TakeTerminationRequest();  // one that came while waiting for input
    if (h.input->TakeResize() || resized) {
        // The host's screen changed size: show the whole screen again at once.
        FlushScreen();
    }
}

bool OnScreen(int x, int y) {
    return x >= 0 && y >= 0 && x < ScreenWidth && y < ScreenHeight;
}

TPoint ClampToScreen(int x, int y) {
    return {int16_t(std::clamp(x, 0, std::max(0, ScreenWidth - 1))),
            int16_t(std::clamp(y, 0, std::max(0, ScreenHeight - 1)))};
}

}  // namespace

void ResetEventState() {
    EventState& s = State();
    s = EventState{};
    MouseButtons = 0;
    MouseWhere = {0, 0};
}

void InitEvents() {
    ResetEventState();
    MouseEvents = Host().input != nullptr;
}

void DoneEvents() {
    ResetEventState();
    MouseEvents = false;
}

void GetKeyEvent(TEvent& Event) {
    EventState& s = State();
    if (s.keys.empty())
        Poll(0);
    Event.What = evNothing;
    // Keys typed while the screen cannot be seen would act blindly.
    if (HostTooSmall())
        s.keys.clear();
    if (s.keys.empty())
        return;
    TInputRecord r = s.keys.front();
    s.keys.pop_front();
    if (r.Pasted) {
        // Text, not keys: no shift state either.
        Event.What = evPaste;
        Event.KeyCode = r.KeyCode;
        Event.ShiftState = 0;
        return;
    }
    if (r.KeyCode == kbCtrlZ && Host().input->StopForKey())
        return;  // stopped and continued: no key
    Event.What = evKeyDown;
    Event.KeyCode = r.KeyCode;
    Event.ShiftState = r.ShiftState;
    s.shiftState = r.ShiftState;
}

namespace {

// While the host is too small nothing may act on the screen: the mouse's
// input is dropped, and a press under way ends (evMouseUp where it was), so
// that no drag goes on unseen.
void DropMouse(TEvent& Event) {
    EventState& s = State();
    for (const TInputRecord& r : s.mice) s.ignoredButtons |= r.Buttons;
    s.mice.clear();
    if (s.lastButtons == 0)
        return;
    s.ignoredButtons |= s.lastButtons;
    s.lastButtons = 0;
    MouseButtons = 0;
    Event.What = evMouseUp;
    Event.Buttons = 0;
    Event.Where = s.lastWhere;
    Event.Double = false;
    Event.Wheel = 0;
}

// The buttons of a report that count, or nothing when the report is dropped.
// A press outside the screen is dropped, and so are its moves and its
// release (its buttons stay ignored until let go); buttons held since a press
// on the screen go on counting outside it, where the position is clamped to
// the screen's edge, so that a drag ends where the pointer left.
std::optional<uint8_t> ButtonsThatCount(const TInputRecord& r, bool inside) {
    EventState& s = State();
    uint8_t wasIgnored = s.ignoredButtons;
    s.ignoredButtons &= r.Buttons;
    uint8_t buttons = uint8_t(r.Buttons & ~s.ignoredButtons);
    if (!inside) {
        uint8_t pressed = uint8_t(buttons & ~s.lastButtons);
        s.ignoredButtons |= pressed;
        buttons = uint8_t(buttons & ~pressed);
        if (s.lastButtons == 0)
            return std::nullopt;  // nothing held from the screen
    }
    if (buttons == 0 && s.lastButtons == 0 && (r.Buttons | wasIgnored) != 0)
        return std::nullopt;  // only ignored buttons are held, or they were let go
    return buttons;
}

}  // namespace

void GetMouseEvent(TEvent& Event) {
    EventState& s = State();
    Event.What = evNothing;
    if (!MouseEvents)
        return;
    if (s.mice.empty())
        Poll(0);
    uint32_t now = Now();
    if (HostTooSmall()) {
        DropMouse(Event);
        return;
    }
    while (!s.mice.empty()) {
        TInputRecord r = s.mice.front();
        s.mice.pop_front();
        bool inside = OnScreen(r.X, r.Y);
        if (r.Wheel != 0) {
            if (!inside)
                continue;
            s.shiftState = r.ShiftState;
            Event.What = evMouseWheel;
            Event.Buttons = s.lastButtons;
            Event.Where = {r.X, r.Y};
            Event.Double = false;
            Event.Wheel = r.Wheel;
            return;
        }
        std::optional<uint8_t> counted = ButtonsThatCount(r, inside);
        if (!counted)
            continue;
        uint8_t buttons = *counted;
        uint8_t before = s.lastButtons;
        TPoint where = ClampToScreen(r.X, r.Y);
        s.lastButtons = buttons;
        s.shiftState = r.ShiftState;
        MouseButtons = buttons;
        MouseWhere = where;
        bool moved = where != s.lastWhere;
        s.lastWhere = where;
        Event.Buttons = buttons;
        Event.Where = where;
        Event.Double = false;
        Event.Wheel = 0;
        if (buttons & ~before) {  // a button went down
            Event.What = evMouseDown;
            bool isDouble = s.everDown && !s.lastWasDouble && buttons == s.downButtons &&
                            where == s.downWhere && now - s.downTicks <= DoubleDelay;
            Event.Double = isDouble;
            s.lastWasDouble = isDouble;
            s.everDown = true;
            s.downButtons = buttons;
            s.downWhere = where;
            s.downTicks = now;
            s.autoTicks = now;
            s.autoDelay = RepeatDelay;
            return;
        }
        if (before != 0 && buttons == 0) {
            Event.What = evMouseUp;
            return;
        }
        if (moved) {
            Event.What = evMouseMove;
            return;
        }
        // Same buttons, same cell: nothing to report; look at the next one.
    }
    if (s.lastButtons != 0 && now - s.autoTicks >= s.autoDelay) {
        Event.What = evMouseAuto;
        Event.Buttons = s.lastButtons;
        Event.Where = s.lastWhere;
        Event.Double = false;
        Event.Wheel = 0;
        s.autoTicks = now;
        s.autoDelay = 1;
    }
}

uint8_t GetShiftState() {
    return State().shiftState;
}

void WaitForEvents(uint32_t maxTicks) {
    EventState& s = State();
    if (!s.keys.empty() || !s.mice.empty() || !s.decoder.Empty())
        return;
    uint32_t ticks = maxTicks;
    if (s.lastButtons != 0) {  // wake for the next evMouseAuto
        uint32_t due = s.autoTicks + s.autoDelay;
        uint32_t now = Now();
        ticks = std::min(ticks, due > now ? due - now : 0u);
    }
    // One tick is 10000/182 ms; round up so that the tick has begun on waking.
    uint64_t ms = (uint64_t(ticks) * 10000 + 181) / 182;
    Poll(int(std::min<uint64_t>(ms, 1u << 30)));
}
