// TView: construction, state, selection, events and modal execution.
#include "tv/view.h"

#include "render.h"
#include "tv/group.h"
#include "tv/program.h"

TView* TView::TheTopView = nullptr;

TView::TView(const TRect& bounds) {
    SetBounds(bounds);
}

// Leaves the owner's list before the memory goes, and clears TheTopView so that TopView cannot
// return a dead view.
TView::~TView() {
    if (Owner != nullptr)
        Owner->Delete(this);
    if (TheTopView == this)
        TheTopView = nullptr;
}

// ---- State -------------------------------------------------------------------

void TView::SetState(uint16_t aState, bool enable) {
    uint16_t before = State;
    if (enable)
        State |= aState;
    else
        State &= uint16_t(~aState);
    // Without an owner, or when no bit really changed, there is nothing to redraw and nobody to
    // tell. Setting sfFocused twice sends one broadcast.
    if (Owner == nullptr || before == State)
        return;
    if ((aState & (sfVisible | sfShadow)) && Owner->Exposed())
        render::RedrawRect(render::ShadowedBounds(this));
    if (aState & sfVisible) {
        if (Options & ofSelectable)
            Owner->ResetCurrent();
    }
    if (aState & sfFocused)
        Message(Owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
}

void TView::Show() {
    if (!(State & sfVisible))
        SetState(sfVisible, true);
}

void TView::Hide() {
    if (State & sfVisible)
        SetState(sfVisible, false);
}

// With ofTopSelect the view is brought to the front, and PutInFrontOf then has the owner choose
// its current view anew; otherwise the order of the views stays as it is.
void TView::Select() {
    if (!(Options & ofSelectable))
        return;
    if (Options & ofTopSelect)
        MakeFirst();
    else if (Owner != nullptr)
        Owner->SetCurrent(this, TSelectMode::normalSelect);
}

// Works from the outside in: the owner must get the focus first, up to a view that is already
// selected or modal. If the owner's current view has ofValidate and refuses cmReleasedFocus,
// nothing is selected at this level and the result is false.
bool TView::Focus() {
    bool result = true;
    if (!(State & (sfSelected | sfModal))) {
        if (Owner != nullptr) {
            result = Owner->Focus();
            if (result) {
                TView* cur = Owner->Current;
                if (cur == nullptr || !(cur->Options & ofValidate) || cur->Valid(cmReleasedFocus))
                    Select();
                else
                    return false;
            }
        }
    }
    return result;
}

void TView::MakeFirst() {
    PutInFrontOf(Owner ? Owner->First() : nullptr);
}

// Does nothing if the view already stands right before target, or if target has another owner.
void TView::PutInFrontOf(TView* target) {
    if (Owner == nullptr || target == this || (target != nullptr && target == NextView()) ||
        (target != nullptr && target->Owner != Owner))
        return;
    // Kept in a local, so the InsertView call does not rely on Owner after RemoveView. The lock
    // merges the redraws of the steps below into one.
    TGroup* o = Owner;
    render::Lock();
    TRect before = render::ShadowedBounds(this);
    o->RemoveView(this);
    o->InsertView(this, target);
    if (State & sfVisible)
        render::RedrawRect(before);
    if (Options & ofSelectable)
        o->ResetCurrent();
    render::Unlock();
}

// The last view's Next is not handed out, so a walk with NextView ends with nullptr.
TView* TView::NextView() const {
    if (Owner == nullptr || Owner->Last == this)
        return nullptr;
    return Next;
}

TView* TView::PrevView() const {
    if (Owner == nullptr || Owner->First() == this)
        return nullptr;
    return PrevLink;
}

// ---- Cursor ------------------------------------------------------------------

void TView::SetCursor(int x, int y) {
    Cursor = {int16_t(x), int16_t(y)};
}
void TView::ShowCursor() {
    SetState(sfCursorVis, true);
}
void TView::HideCursor() {
    SetState(sfCursorVis, false);
}
void TView::NormalCursor() {
    SetState(sfCursorIns, false);
}
void TView::BlockCursor() {
    SetState(sfCursorIns, true);
}

// ---- Events ------------------------------------------------------------------

void TView::HandleEvent(TEvent& event) {
    // The click that selects a view is used up by that, unless ofFirstClick lets it through to act
    // as well.
    if (event.What == evMouseDown && !(State & (sfSelected | sfDisabled)) &&
        (Options & ofSelectable)) {
        Select();
        if (!(Options & ofFirstClick))
            ClearEvent(event);
    }
}

void TView::GetEvent(TEvent& event) {
    if (Owner != nullptr)
        Owner->GetEvent(event);
    else
        event.What = evNothing;
}

void TView::PutEvent(TEvent& event) {
    if (Owner != nullptr)
        Owner->PutEvent(event);
}

// Leaves the handling view in InfoPtr, which is how Message can tell its caller who answered.
void TView::ClearEvent(TEvent& event) {
    event.What = evNothing;
    event.InfoPtr = this;
}

// Takes an event and puts it back. In a program's tree it lands in the single Pending slot and is
// the next one delivered.
bool TView::EventAvail() {
    TEvent e;
    GetEvent(e);
    if (e.What != evNothing)
        PutEvent(e);
    return e.What != evNothing;
}

// Drops other events until one matches mask or the button is released, and returns false on
// release. The view needs an owner that supplies events: without one GetEvent yields evNothing and
// the loop does not end.
bool TView::MouseEvent(TEvent& event, uint16_t mask) {
    do {
        GetEvent(event);
    } while (!(event.What & (mask | evMouseUp)));
    return event.What != evMouseUp;
}

void TView::KeyEvent(TEvent& event) {
    do {
        GetEvent(event);
    } while (event.What != evKeyDown);
}

// ---- Modal views -------------------------------------------------------------

uint16_t TView::Execute() {
    return cmCancel;
}

// Only passes the command on to the top modal view. If this view is the top one nothing happens,
// so a class with its own modal loop must override this to end it.
void TView::EndModal(uint16_t command) {
    TView* top = TopView();
    if (top != nullptr && top != this)
        top->EndModal(command);
}

bool TView::Valid(uint16_t) {
    return true;
}

// TheTopView wins when set; otherwise it is the nearest view with sfModal, beginning with this
// one. The result is nullptr if the chain has none.
TView* TView::TopView() const {
    if (TheTopView != nullptr)
        return TheTopView;
    const TView* p = this;
    while (p != nullptr && !(p->State & sfModal)) p = p->Owner;
    return const_cast<TView*>(p);
}

uint16_t TView::GetHelpCtx() {
    return (State & sfDragging) ? hcDragging : HelpCtx;
}

size_t TView::DataSize() {
    return 0;
}
void TView::GetData(void*) {}
void TView::SetData(const void*) {}

// ---- Messages and keys ---------------------------------------------------------

void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr) {
    if (receiver == nullptr)
        return nullptr;
    TEvent e;
    e.What = what;
    e.Command = command;
    e.InfoPtr = infoPtr;
    receiver->HandleEvent(e);
    // A non-null result means the receiver cleared the event, and is normally the view that did
    // so. An event left alone gives nullptr, even when infoPtr was set.
    return e.What == evNothing ? e.InfoPtr : nullptr;
}

namespace {
// Scan codes of Alt+letter in alphabetical order, then Alt+digit 0..9.
constexpr uint8_t altLetters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                    0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                    0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
}  // namespace

// The code sits in the high byte with the low byte zero: 'c' becomes 'C', index 2 of the table.
// '3' gives kbAlt1 + 0x0200, and a character without an Alt code gives 0.
uint16_t GetAltCode(char c) {
    if (c >= 'a' && c <= 'z')
        c = char(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z')
        return uint16_t(altLetters[c - 'A'] << 8);
    if (c == '0')
        return kbAlt0;
    if (c >= '1' && c <= '9')
        return uint16_t(kbAlt1 + ((c - '1') << 8));
    return 0;
}

// The reverse of GetAltCode, with letters returned in upper case. A low byte other than zero means
// an ordinary character, so the answer is 0.
char GetAltChar(uint16_t keyCode) {
    if (keyCode & 0xFF)
        return 0;
    uint8_t scan = uint8_t(keyCode >> 8);
    for (int i = 0; i < 26; ++i)
        if (altLetters[i] == scan)
            return char('A' + i);
    if (keyCode == kbAlt0)
        return '0';
    // kbAlt1 + 0x0200 has offset 2 in its high byte and gives '3'.
    if (keyCode >= kbAlt1 && keyCode <= kbAlt9)
        return char('1' + ((keyCode - kbAlt1) >> 8));
    return 0;
}
