// TCheckBoxes and TRadioButtons: what marks an item and what pressing does.
#include <cstring>

#include "tv/check_boxes.h"
#include "tv/radio_buttons.h"

namespace {
// Items that have a bit in a 16-bit Value.
constexpr int maxCheckBoxes = 16;
}  // namespace

void TCheckBoxes::Draw() {
    DrawBox(" [ ] ", " X");
}

bool TCheckBoxes::Mark(int item) {
    return item >= 0 && item < maxCheckBoxes && (Value & (1u << item)) != 0;
}

void TCheckBoxes::Press(int item) {
    if (item >= 0 && item < maxCheckBoxes) {
        Value = uint16_t(Value ^ (1u << item));
    }
}

void TRadioButtons::Draw() {
    DrawBox(" ( ) ", " \x07");
}

bool TRadioButtons::Mark(int item) {
    return item == Value;
}

void TRadioButtons::Press(int item) {
    if (item >= 0) {
        Value = uint16_t(item);
    }
}

void TRadioButtons::MovedTo(int item) {
    Press(item);
}

void TRadioButtons::SetData(const void* rec) {
    TCluster::SetData(rec);
    if (rec != nullptr && Value < ItemCount()) {
        Sel = int16_t(Value);
        DrawView();
    }
}
