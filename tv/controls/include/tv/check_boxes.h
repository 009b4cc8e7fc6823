// TCheckBoxes: a cluster of boxes that are checked independently; bit i of
// Value is item i (items from 16 on have no bit and cannot be checked).
// Drawn as " [X] " and " [ ] ".
#pragma once

#include "tv/cluster.h"

class TCheckBoxes : public TCluster {
public:
    using TCluster::TCluster;

    void Draw() override;
    bool Mark(int item) override;
    void Press(int item) override;
};
