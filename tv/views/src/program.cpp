// TProgram and TApplication: the root of the view tree and the main loop.
#include "tv/program.h"

#include <cstdlib>

#include "render.h"
#include "tv/app_palettes.h"
#include "tv/memory.h"

// Runs the application as the root group of the view tree. Run makes the views once and enters the
// inherited Execute loop, where GetEvent supplies one event at a time and HandleEvent passes it
// down the tree until cmQuit ends the loop. Screen changes go through FollowScreen, which lays out
// the tree again. TSubsystemsInit starts memory, video and events and stops them in reverse order.
TProgram* TProgram::Application = nullptr;
TDeskTop* TProgram::DeskTop = nullptr;
TView* TProgram::MenuBar = nullptr;
TStatusLineBase* TProgram::StatusLine = nullptr;
int TProgram::AppPalette = apColor;
TEvent TProgram::Pending;

TProgram::TProgram() : TGroup(TRect(0, 0, ScreenWidth, ScreenHeight)) {
    Application = this;
    Pending.What = evNothing;
    TheTopView = nullptr;
    ResetCommands();
    // Named as what runs: no derived class's override is reached from here
    // (SetScreenMode calls the override).
    TProgram::InitScreen();
    // Assigned directly, so no SetState side effects run. sfModal makes TGroup::EndModal store its
    // command in this group's EndState, which is what ends Execute.
    State = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
    Options = 0;
}

TProgram::~TProgram() {
    // Nothing is drawn while the tree comes down.
    Application = nullptr;
    DeskTop = nullptr;
    MenuBar = nullptr;
    StatusLine = nullptr;
    TheTopView = nullptr;
    Pending.What = evNothing;
}

void TProgram::InitViews() {
    if (ViewsMade)
        return;
    ViewsMade = true;
    TRect r = GetExtent();
    // Each Insert puts its view in front of the earlier ones, so the desktop ends up at the back
    // and the menu bar in front.
    Lock();
    DeskTop = InitDeskTop(r);
    if (DeskTop != nullptr)
        Insert(DeskTop);
    StatusLine = InitStatusLine(r);
    if (StatusLine != nullptr)
        Insert(StatusLine);
    MenuBar = InitMenuBar(r);
    if (MenuBar != nullptr)
        Insert(MenuBar);
    Unlock();
}

TDeskTop* TProgram::InitDeskTop(TRect r) {
    r.A.Y = int16_t(r.A.Y + 1);
    r.B.Y = int16_t(r.B.Y - 1);
    return new TDeskTop(r);
}

TView* TProgram::InitMenuBar(TRect) {
    return nullptr;
}
TStatusLineBase* TProgram::InitStatusLine(TRect) {
    return nullptr;
}

void TProgram::InitScreen() {
    if ((ScreenMode & 0xFF) == smMono) {
        AppPalette = apMonochrome;
        ShadowSize = {0, 0};
        return;
    }
    ShadowSize = {2, 1};
    // NO_COLOR counts when it is set to a non-empty value.
    const char* noColor = std::getenv("NO_COLOR");
    bool bw = (noColor != nullptr && noColor[0] != '\0') || (ScreenMode & 0xFF) == smBW80;
    AppPalette = bw ? apBlackWhite : apColor;
}

TPalette TProgram::GetPalette() const {
    return StandardAppPalette(AppPalette);
}

// ---- Events ---------------------------------------------------------------------

void TProgram::ReadInput(TEvent& event) {
    GetMouseEvent(event);
    if (event.What == evNothing)
        GetKeyEvent(event);
}

void TProgram::WaitForInput() {
    WaitForEvents(1);
}

void TProgram::GetEvent(TEvent& event) {
    if (FitScreenToHost())
        FollowScreen();
    // Menus and the status line follow a changed command set before the next
    // event is handled.
    if (CommandSetChanged) {
        // Cleared before the broadcast, so a change made by a handler is kept for the next check.
        CommandSetChanged = false;
        Message(this, evBroadcast, cmCommandSetChanged, nullptr);
    }
    if (Pending.What != evNothing) {
        event = Pending;
        Pending.What = evNothing;
    } else {
        ReadInput(event);
        // Idle may change views, so UpdateScreen follows it and both come before the wait. The
        // caller still gets evNothing and has to ask again.
        if (event.What == evNothing) {
            Idle();
            UpdateScreen();
            WaitForInput();
        }
    }
    if (StatusLine != nullptr) {
        // The status line gets keys before the caller does, but a mouse press only when it is the
        // frontmost visible view at that point.
        bool mine = (event.What & evKeyDown) != 0;
        if (event.What & evMouseDown) {
            TPoint where = event.Where;
            mine = FirstThat([where](TView* p) {
                       return (p->State & sfVisible) && p->MouseInView(where);
                   }) == StatusLine;
        }
        if (mine)
            StatusLine->HandleEvent(event);
    }
}

void TProgram::PutEvent(TEvent& event) {
    Pending = event;
}

void TProgram::HandleEvent(TEvent& event) {
    if (event.What == evKeyDown) {
        // Alt-3 gives '3' and broadcasts window number 3; when nobody answers, the key goes on to
        // the group.
        char c = GetAltChar(event.KeyCode);
        if (c >= '1' && c <= '9' &&
            Message(DeskTop, evBroadcast, cmSelectWindowNum, InfoFromNumber(c - '0')) != nullptr)
            ClearEvent(event);
    }
    TGroup::HandleEvent(event);
    // Tested after the group has had the command, so a subview can take it first. Execute still
    // asks Valid(cmQuit) and keeps running if a subview refuses.
    if (event.What == evCommand && event.Command == cmQuit) {
        EndModal(cmQuit);
        ClearEvent(event);
    }
}

void TProgram::Idle() {
    if (StatusLine != nullptr)
        StatusLine->Update();
    if (CommandSetChanged) {
        CommandSetChanged = false;
        Message(this, evBroadcast, cmCommandSetChanged, nullptr);
    }
}

void TProgram::OutOfMemory() {}

void TProgram::Run() {
    InitViews();
    Execute();
}

// Returns p, or deletes it and returns nullptr, so the caller must not touch p after a null
// result.
TView* TProgram::ValidView(TView* p) {
    if (p == nullptr)
        return nullptr;
    if (LowMemory()) {
        delete p;
        OutOfMemory();
        return nullptr;
    }
    if (!p->Valid(cmValid)) {
        delete p;
        return nullptr;
    }
    return p;
}

// Takes over p: ValidView has deleted it when the first test fails, and otherwise it is deleted at
// the end, after its data is read back.
uint16_t TProgram::ExecuteDialog(TView* p, void* data) {
    if (ValidView(p) == nullptr)
        return cmCancel;
    if (data != nullptr)
        p->SetData(data);
    TGroup* host = DeskTop != nullptr ? static_cast<TGroup*>(DeskTop) : this;
    uint16_t c = host->ExecView(p);
    if (c != cmCancel && data != nullptr)
        p->GetData(data);
    delete p;
    return c;
}

// ---- Screen -----------------------------------------------------------------------

void TProgram::SetScreenMode(uint16_t mode) {
    // The mode is set first because InitScreen reads ScreenMode and FollowScreen reads ScreenWidth
    // and ScreenHeight.
    SetVideoMode(mode);
    InitScreen();
    FollowScreen();
}

void TProgram::FollowScreen() {
    ChangeBounds(TRect(0, 0, ScreenWidth, ScreenHeight));
    Redraw();
    ScreenSizeChanged();
}

void TProgram::Redraw() {
    render::RedrawRect(TRect(0, 0, ScreenWidth, ScreenHeight));
}

void TProgram::PlaceCursor() {
    TView* v = this;
    for (;;) {
        auto* g = dynamic_cast<TGroup*>(v);
        if (g == nullptr || g->Current == nullptr || !(g->Current->State & sfFocused))
            break;
        v = g->Current;
    }
    bool visible = v != this && (v->State & sfCursorVis) && v->GetExtent().Contains(v->Cursor);
    TPoint at = v->MakeGlobal(v->Cursor);
    // The cursor shows only where the focused view itself can be seen.
    for (TView* a = v; visible && a->Owner != nullptr; a = a->Owner) {
        if (!(a->State & sfVisible) || !a->Owner->MouseInView(at))
            visible = false;
        // The ring starts with the frontmost view, so the siblings met before a are those in front
        // of it. One that covers the cursor cell hides the cursor, and the test is repeated at
        // each owner level.
        for (TView* s = a->Owner->First(); visible && s != a; s = s->Next)
            if ((s->State & sfVisible) && s->MouseInView(at))
                visible = false;
    }
    if (visible) {
        ::SetCursor(at.X, at.Y);
        ::ShowCursor();
    } else {
        ::HideCursor();
    }
}

void TProgram::UpdateScreen() {
    if (CommandSetChanged) {
        CommandSetChanged = false;
        Message(this, evBroadcast, cmCommandSetChanged, nullptr);
    }
    PlaceCursor();
    ::FlushScreen();
}

// ---- TApplication -------------------------------------------------------------------

TSubsystemsInit::TSubsystemsInit() {
    // Memory comes first, so the new handler and its pool are in place while video and events are
    // set up.
    InitMemory();
    InitVideo();
    InitEvents();
}

TSubsystemsInit::~TSubsystemsInit() {
    DoneEvents();
    DoneVideo();
    DoneMemory();
}

TApplication::TApplication() = default;
TApplication::~TApplication() = default;
