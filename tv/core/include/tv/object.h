// The common base of everything the framework creates on the heap, owns
// through collections and groups, and writes to or reads from object streams.
#pragma once

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = default;
    TObject& operator=(const TObject&) = default;
    // Owners release what they hold through this destructor (the framework's Done).
    virtual ~TObject() = default;
};
