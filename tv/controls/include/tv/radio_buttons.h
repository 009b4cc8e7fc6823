// TRadioButtons: a cluster of which exactly one item is pressed; Value is the
// index of the pressed item. Moving Sel with the keyboard presses the item.
// Drawn as " (*) " (a bullet) and " ( ) ".
#pragma once

#include "tv/cluster.h"

class TRadioButtons : public TCluster {
public:
    using TCluster::TCluster;

    void Draw() override;
    bool Mark(int item) override;
    void Press(int item) override;
    void MovedTo(int item) override;
    // Also moves Sel to the pressed item when that is one of the items.
    void SetData(const void* rec) override;
};
