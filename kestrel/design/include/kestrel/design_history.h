// TDesignHistory: the undo and redo steps of the design. A step is the
// design's stream form (the bytes of a design file) at a rest point: after
// an action that changed the design, with nothing picked up by the mouse and
// no mode running. The history holds the rest point the design is at now,
// the steps back from it and, after an undo, the steps forward again; it
// owns all of them, as values.
//
// Bound: at most MaxSteps steps back and MaxBytes of stream forms in all
// (the rest point included); past either the oldest steps back are dropped,
// then the steps forward furthest away. The history never holds more than
// MaxSteps + 1 stream forms, so a design whose stream forms stay within
// MaxBytes / (MaxSteps + 1) bytes (255 KiB; 200 static texts take 67 KB)
// keeps all MaxSteps, and one within MaxBytes / (MinSteps + 1) bytes
// keeps at least MinSteps back after any change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class TDesignHistory {
public:
    using TStreamForm = std::vector<uint8_t>;

    static constexpr size_t MaxSteps = 256;
    static constexpr size_t MinSteps = 200;
    static constexpr size_t MaxBytes = size_t(64) << 20;

    // No steps and no rest point, as for a design just begun; the next
    // Settle takes its rest point.
    void Clear();
    // At a rest point, now being the design's stream form. When changed, the
    // rest point before becomes the last step back and the steps forward are
    // dropped; either way now is the rest point from here on (an unchanged
    // design may still show another selection or zoom). A change before any
    // rest point is known cannot be undone.
    void Settle(TStreamForm now, bool changed);

    bool CanUndo() const { return !Back.empty(); }
    bool CanRedo() const { return !Forward.empty(); }
    // The rest point moves one step back (forward): the one left goes to
    // the front of the steps forward (back). Only when CanUndo (CanRedo).
    // Returns the new rest point's stream form, valid until the next call.
    const TStreamForm& Undo();
    const TStreamForm& Redo();

    size_t StepsBack() const { return Back.size(); }
    size_t StepsForward() const { return Forward.size(); }
    // The bytes of every stream form held.
    size_t HeldBytes() const { return Held; }

private:
    void Trim();

    std::deque<TStreamForm> Back, Forward;  // the nearest step at the back of each
    TStreamForm Rest;
    bool HaveRest = false;
    size_t Held = 0;
};
