// TInputLine: a one-line text field of at most MaxLen characters that scrolls
// sideways within its bounds.
//
// Data holds the text (code page 437 bytes). CurPos is the cursor position in
// the text, FirstPos the first character shown (the view shows Size.X - 2
// characters from column 1), SelStart..SelEnd the selected characters. The
// state flag sfCursorIns means overwrite mode (the block cursor); Ins
// toggles it.
//
// The data record is a length-byte string of MaxLen + 1 bytes: the length,
// then the characters (the bytes past the text are written as 0 and ignored
// when read; a length above MaxLen is read as MaxLen).
//
// Colours (palette entries; in a dialog the dialog's input-line colours):
//   1 = passive (dialog 19), 2 = active (19), 3 = selected text (20),
//   4 = the scroll arrows (21).
#pragma once

#include <cstdint>
#include <string>

#include "tv/view.h"

class TStream;

class TInputLine : public TView {
public:
    // The longest text a data record can carry.
    static constexpr int MaxDataLen = 255;

    TInputLine(const TRect& bounds, int aMaxLen);

    std::string Data;
    int16_t MaxLen = 0;
    int16_t CurPos = 0;
    int16_t FirstPos = 0;
    int16_t SelStart = 0;
    int16_t SelEnd = 0;

    size_t DataSize() override;
    void Draw() override;
    void GetData(void* rec) override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    // With enable, selects the whole text; always puts the cursor and the
    // view at the start and redraws.
    void SelectAll(bool enable);
    void SetData(const void* rec) override;
    // Gaining the selection selects the whole text, losing it deselects.
    void SetState(uint16_t aState, bool enable) override;
    bool Valid(uint16_t command) override;

    // Stream form: the view fields, MaxLen, CurPos, FirstPos, SelStart and
    // SelEnd (16-bit), then Data as a length-byte string.
    explicit TInputLine(TStream& s);
    void Store(TStream& s) override;

private:
    bool CanScroll(int delta) const;
    int MouseDelta(const TEvent& event) const;
    int MousePos(const TEvent& event) const;
    void AdjustSelectBlock(int anchor);
    void DeleteSelect();
    void HandleMouse(TEvent& event);
    void HandleKey(TEvent& event);
    // The steps of HandleKey; MoveCursor, DeleteKey and EditKey return false
    // for a key that is not theirs.
    int SelectionAnchor(const TEvent& event, uint16_t key) const;
    bool MoveCursor(uint16_t key);
    bool DeleteKey(uint16_t key);
    bool EditKey(uint16_t key, uint8_t charCode);
    void TypeChar(char ch);
    void FollowCursor(int anchor);
    // Pasted text (evPaste) is typed, each character as its key through
    // HandleEvent, so that a derived field filters it as it filters keys;
    // a line break or a tab in it becomes a blank.
    void HandlePaste(TEvent& event);
    // Keeps the positions within the text after Data or MaxLen changed.
    void ClampPositions();
};
