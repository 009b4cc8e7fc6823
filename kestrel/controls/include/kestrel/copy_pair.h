// The pair handed to attached views while the resource writer copies the
// design (cmCopyAttached's InfoPtr): the design control just copied, then its
// plain copy. Both views belong to others (the dialog under design and the
// writer's plain dialog); the pair only points at them for one broadcast.
#pragma once

class TView;

struct TCopyPair {
    TView* Control = nullptr;
    TView* Copy = nullptr;
};
