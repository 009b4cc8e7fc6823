// TView: the rectangle of the screen every visible object of the framework is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tv/commands.h"
#include "tv/drawbuffer.h"
#include "tv/event.h"
#include "tv/object.h"
#include "tv/objects.h"
#include "tv/palette.h"
#include "tv/stream.h"

class TGroup;
class TStream;

// State flags (TView::State).
constexpr uint16_t sfVisible = 0x001, sfCursorVis = 0x002, sfCursorIns = 0x004, sfShadow = 0x008,
                   sfActive = 0x010, sfSelected = 0x020, sfFocused = 0x040, sfDragging = 0x080,
                   sfDisabled = 0x100, sfModal = 0x200, sfDefault = 0x400, sfExposed = 0x800;

// Option flags (TView::Options).
constexpr uint16_t ofSelectable = 0x001, ofTopSelect = 0x002, ofFirstClick = 0x004,
                   ofFramed = 0x008, ofPreProcess = 0x010, ofPostProcess = 0x020,
                   ofBuffered = 0x040, ofTileable = 0x080, ofCenterX = 0x100, ofCenterY = 0x200,
                   ofCentered = 0x300, ofValidate = 0x400;

// Grow modes: which edges follow the owner's bottom-right corner when the owner
// is resized; gfGrowRel keeps the edges at the same relative position instead.
constexpr uint8_t gfGrowLoX = 0x01, gfGrowLoY = 0x02, gfGrowHiX = 0x04, gfGrowHiY = 0x08,
                  gfGrowAll = 0x0F, gfGrowRel = 0x10;

// Drag modes: what DragView may do and which limits it keeps.
constexpr uint8_t dmDragMove = 0x01, dmDragGrow = 0x02, dmLimitLoX = 0x10, dmLimitLoY = 0x20,
                  dmLimitHiX = 0x40, dmLimitHiY = 0x80, dmLimitAll = 0xF0;

// Help contexts with a fixed meaning.
constexpr uint16_t hcNoContext = 0, hcDragging = 1;

// Events a group hands to its current view (focused) or to the view under the
// mouse (positional). evPaste goes to the current view alone, without pre- or
// post-processing: pasted text is typed, never taken as a hot key.
constexpr uint16_t focusedEvents = evKeyboard | evCommand;
constexpr uint16_t positionalEvents = evMouse | evMouseWheel;
// Events every view is offered whatever its EventMask: the mask is stored in
// streams, and views loaded from streams written before these events existed
// must get them too. A view ignores what it has no use for.
constexpr uint16_t unmaskedEvents = evMouseWheel | evPaste;

class TView : public TObject {
public:
    explicit TView(const TRect& bounds);
    // Load: the fields Store wrote. A damaged stream sets its error status.
    explicit TView(TStream& S);
    // Origin, Size, Cursor, GrowMode, DragMode, HelpCtx, State (without the
    // active, selected, focused and exposed flags), Options, EventMask.
    virtual void Store(TStream& S);
    // References to a peer in the same owner group (1 = frontmost, 0 = nil).
    static void PutPeerViewPtr(TStream& S, const TView* peer);
    template <class T>
    static void GetPeerViewPtr(TStream& S, T*& slot);
    // A view still inserted takes itself out of its owner.
    ~TView() override;
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    // ---- Geometry (owner coordinates unless said otherwise) -----------------
    TRect GetBounds() const { return TRect(Origin, Origin + Size); }
    TRect GetExtent() const { return TRect(0, 0, Size.X, Size.Y); }
    void GetBounds(TRect& r) const { r = GetBounds(); }
    void GetExtent(TRect& r) const { r = GetExtent(); }
    // The bounds the grow modes give this view when its owner's size changes
    // by delta (the owner already has its new size).
    virtual void CalcBounds(TRect& bounds, TPoint delta);
    // Takes the bounds and redraws.
    virtual void ChangeBounds(const TRect& bounds);
    // Smallest and largest sizes: (0,0) to the owner's size by default.
    virtual void SizeLimits(TPoint& min, TPoint& max);
    // Moves/resizes within SizeLimits and redraws what changed.
    void Locate(TRect bounds);
    void MoveTo(int x, int y);
    void GrowTo(int x, int y);
    void SetBounds(const TRect& bounds);
    TPoint MakeGlobal(TPoint source) const;
    TPoint MakeLocal(TPoint source) const;
    bool MouseInView(TPoint mouse) const;
    // Screen rectangle of the view clipped by every owner.
    TRect GetClipRect() const;

    // ---- Drawing ------------------------------------------------------------
    virtual void Draw();
    // Redraws the view on the screen if it can be seen (with the views in
    // front of it kept in front).
    void DrawView();
    bool Exposed() const;
    virtual TPalette GetPalette() const;
    // Maps one colour index (low byte) or two (both bytes) through the palettes
    // of the view and its owners to attribute bytes.
    uint16_t GetColor(uint16_t color) const;
    uint8_t MapColor(uint8_t index) const;
    // The write routines are for Draw: what they write outside a Draw is lost
    // at the next redraw. Coordinates are local; the output is clipped by the
    // owners and by the views in front.
    void WriteBuf(int x, int y, int w, int h, const TScreenCell* buf);
    void WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buf);
    // The same line of cells on each of h rows.
    void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf);
    void WriteChar(int x, int y, char c, uint8_t color, int count);
    void WriteStr(int x, int y, std::string_view str, uint8_t color);

    // ---- Cursor ---------------------------------------------------------------
    void SetCursor(int x, int y);
    void ShowCursor();
    void HideCursor();
    void NormalCursor();
    void BlockCursor();

    // ---- State ---------------------------------------------------------------
    virtual void SetState(uint16_t aState, bool enable);
    bool GetState(uint16_t aState) const { return (State & aState) == aState; }
    void Show();
    void Hide();
    void Select();
    // Selects the view and every owner, first asking the current view of each
    // owner that has ofValidate to give up the focus.
    bool Focus();
    void MakeFirst();
    void PutInFrontOf(TView* target);
    // The next view in the owner's ring from front to back; nullptr after Last.
    TView* NextView() const;
    TView* PrevView() const;
    TView* Prev() const { return PrevLink; }

    // ---- Events ----------------------------------------------------------------
    virtual void HandleEvent(TEvent& event);
    virtual void GetEvent(TEvent& event);
    virtual void PutEvent(TEvent& event);
    void ClearEvent(TEvent& event);
    bool EventAvail();
    // Reads events until one of mask or a mouse release; false on the release.
    bool MouseEvent(TEvent& event, uint16_t mask);
    void KeyEvent(TEvent& event);
    // Moves (dmDragMove) or resizes (dmDragGrow) the view: by mouse when event
    // is a press, otherwise with the arrow keys (Shift+arrows resize), Home,
    // End, PgUp, PgDn, Enter to keep and Esc to go back.
    void DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);

    // ---- Modal views ---------------------------------------------------------
    virtual uint16_t Execute();
    virtual void EndModal(uint16_t command);
    virtual bool Valid(uint16_t command);
    TView* TopView() const;

    virtual uint16_t GetHelpCtx();

    // ---- Data ------------------------------------------------------------------
    virtual size_t DataSize();
    virtual void GetData(void* rec);
    virtual void SetData(const void* rec);

    // ---- Commands (one set for the program) -----------------------------------
    static bool CommandEnabled(uint16_t command);
    static void EnableCommands(const TCommandSet& commands);
    static void DisableCommands(const TCommandSet& commands);
    static void EnableCommand(uint16_t command);
    static void DisableCommand(uint16_t command);
    static void GetCommands(TCommandSet& commands);
    static TCommandSet GetCommands();
    static void SetCommands(const TCommandSet& commands);
    static void SetCmdState(const TCommandSet& commands, bool enable);
    // The set starts with every command enabled except the window commands.
    static void ResetCommands();

    // Set when the command set changed; the application broadcasts
    // cmCommandSetChanged before it hands out the next event and clears it.
    static bool CommandSetChanged;
    static TCommandSet CurCommandSet;
    // The modal view ExecView is running, or nullptr.
    static TView* TheTopView;
    // Views that are drawn with a shadow cast it this far right and down.
    static TPoint ShadowSize;
    static uint8_t ShadowAttr;

    TGroup* Owner = nullptr;
    TView* Next = nullptr;
    TPoint Origin{};
    TPoint Size{};
    TPoint Cursor{};
    uint8_t GrowMode = 0;
    uint8_t DragMode = dmLimitLoY;
    uint16_t HelpCtx = hcNoContext;
    uint16_t State = sfVisible;
    uint16_t Options = 0;
    uint16_t EventMask = evMouseDown | evKeyDown | evCommand;

private:
    friend class TGroup;
    TView* PrevLink = nullptr;
};

template <class T>
void TView::GetPeerViewPtr(TStream& S, T*& slot) {
    S.GetPeerRef(slot);
}

// Sends an event to receiver and returns the InfoPtr of the view that cleared
// it (ClearEvent sets InfoPtr to the clearing view), or nullptr when no view
// answered or receiver is nullptr.
void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr);

// The key code of Alt+c for a letter or digit c, and back (0 when none).
uint16_t GetAltCode(char c);
char GetAltChar(uint16_t keyCode);
