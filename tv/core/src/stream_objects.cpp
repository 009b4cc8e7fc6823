// Put and Get of registered objects, and peer references within a group.
#include <typeinfo>

#include "tv/stream.h"
#include "tv/stream_rec.h"
#include "tv/view_refs.h"

void TStream::Put(TObject* p) {
    if (Status != stOk) {
        return;
    }
    if (p == nullptr) {
        // Zero marks a null pointer, which is why RegisterType refuses type 0.
        WriteWord(0);
        return;
    }
    // Looks up the object's dynamic class, so a derived class needs a registration of its own.
    // Failing here leaves nothing written.
    const TStreamRec* rec = FindStreamRec(typeid(*p));
    if (rec == nullptr) {
        Error(stPutError, 0);
        return;
    }
    WriteWord(rec->ObjType);
    rec->Store(*this, *p);
}

TObject* TStream::Get() {
    uint16_t objType = ReadWord();
    if (Status != stOk || objType == 0) {
        return nullptr;
    }
    const TStreamRec* rec = FindStreamRec(objType);
    if (rec == nullptr) {
        Error(stGetError, objType);
        return nullptr;
    }
    // Loaders may call Get for nested objects; the limit bounds that recursion.
    if (getDepth >= MaxGetDepth) {
        Error(stReadError, objType);
        return nullptr;
    }
    ++getDepth;
    TObject* obj = rec->Load(*this);
    --getDepth;
    if (Status != stOk) {
        // The loader may return a half-read object after an error, so it is deleted here.
        delete obj;
        return nullptr;
    }
    return obj;
}

void TStream::PutPeerRef(const TObject* peer) {
    uint16_t position = 0;
    if (peer != nullptr && !storeScopes.empty()) {
        // The innermost open group gives the position.
        position = storeScopes.back()->PositionOf(peer);
    }
    WriteWord(position);
}

void TStream::ReadPeerRef(TPeerAssign assign) {
    uint16_t position = ReadWord();
    if (Status != stOk || position == 0) {
        return;
    }
    if (loadScopes.empty()) {
        Error(stReadError, position);
        return;
    }
    // Runs assign at once if the view is already loaded, otherwise when the group finishes.
    loadScopes.back()->Resolve(position, std::move(assign));
}

uint16_t TStream::ReadSubViewPosition(uint16_t subViewCount) {
    uint16_t position = ReadWord();
    if (Status != stOk) {
        return 0;
    }
    // Positions count from 1: with 3 subviews, 0 to 3 pass and 4 is an error.
    if (position > subViewCount) {
        Error(stReadError, position);
        return 0;
    }
    return position;
}
