// TStream: the framework's object stream. Byte layouts are in docs/FORMATS.md.
//
// Error model. Status starts at stOk. The first failure sets Status and
// ErrorInfo and they stay until Reset(): from then on every Read yields zero
// bytes (the buffer is zero-filled), every Write, Seek, Truncate and Flush is
// dropped, GetPos and GetSize return -1 and Get returns nil. A caller may
// therefore do a whole sequence of reads or writes and check Status once at
// the end.
//
// Readers never trust the stream: every count and length taken from it is
// checked against Remaining() and a cap before anything is allocated, object
// types are looked up in the registry, view references are checked against
// the owner group, and nesting of Get is limited. A damaged stream ends with
// an error status and nil or empty results.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tv/cast_memo.h"
#include "tv/object.h"
#include "tv/objects.h"

// Stream status codes (TStream::Status).
constexpr int stOk = 0;
constexpr int stError = -1;       // access error: bad seek position, unusable stream
constexpr int stInitError = -2;   // the stream could not be opened or created (ErrorInfo: errno)
constexpr int stReadError = -3;   // read past the end, a failed read, or damaged data
constexpr int stWriteError = -4;  // a failed write, or data that cannot be written
constexpr int stGetError = -5;    // Get met an unregistered object type (ErrorInfo: the type)
constexpr int stPutError = -6;    // Put met an object whose type is not registered

class TLoadGroupScope;
class TStoreGroupScope;

class TStream : public TObject {
public:
    int Status = stOk;
    int ErrorInfo = 0;

    // Most objects one Get may nest (a group in a group ...); deeper is damage.
    static constexpr int MaxGetDepth = 64;

    TStream() = default;
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;
    ~TStream() override;

    // Records a failure. The first one wins; later ones are ignored until Reset.
    // An override must call this one.
    virtual void Error(int code, int info);
    // Clears Status and ErrorInfo (the position is left where it was).
    void Reset();

    // Raw bytes. Read delivers exactly count bytes or fails with stReadError
    // and a zero-filled buffer.
    void Read(void* buf, size_t count);
    void Write(const void* buf, size_t count);
    // Positions are byte offsets from the start. A negative position is
    // stError; a position past the end is allowed (reading there fails,
    // writing there extends the stream, the gap reading as zeros).
    void Seek(int32_t pos);
    int32_t GetPos();
    int32_t GetSize();
    // Cuts the stream at the current position.
    void Truncate();
    // Writes buffered data to the underlying file.
    void Flush();
    // Copies count bytes from the current position of source to this stream.
    // A failure of the source is also recorded on this stream (stReadError),
    // so a copy never silently writes less than it was asked to.
    void CopyFrom(TStream& source, int32_t count);

    // Bytes between the position and the end; 0 after an error.
    int32_t Remaining();
    // For readers: true when a count read from the stream is in 0..cap and
    // count items of at least minItemBytes each fit in Remaining(). Otherwise
    // records stReadError (ErrorInfo: the count) and returns false.
    bool CheckCount(int32_t count, int32_t minItemBytes, int32_t cap);

    // Little-endian primitives. After an error reads return 0.
    uint8_t ReadByte();
    void WriteByte(uint8_t v);
    bool ReadBool();  // one byte, non-zero is true
    void WriteBool(bool v);
    uint16_t ReadWord();
    void WriteWord(uint16_t v);
    int16_t ReadInteger();
    void WriteInteger(int16_t v);
    int32_t ReadLongInt();
    void WriteLongInt(int32_t v);
    uint32_t ReadLongWord();
    void WriteLongWord(uint32_t v);
    TPoint ReadPoint();  // X, Y as 16-bit signed
    void WritePoint(TPoint p);
    TRect ReadRect();  // A.X, A.Y, B.X, B.Y as 16-bit signed
    void WriteRect(const TRect& r);

    // Length-byte strings: one byte n (0..255), then n bytes. Every byte is
    // kept, NUL included, from ReadStr to WriteStr. The empty string, n = 0,
    // is what a field that may be nil stores for none. A string longer than
    // 255 bytes cannot be written: its first 255 are written and Status
    // becomes stWriteError.
    void WriteStr(std::string_view s);
    // The string read; "" for n = 0 and after every failure.
    std::string ReadStr();
    // Reads a length-byte string into buf, keeping at most bufSize - 1
    // bytes and a NUL; returns buf ("" after a failure; untouched when
    // bufSize is 0, the string being skipped).
    char* ReadStr(char* buf, size_t bufSize);

    // Word-length strings: a 16-bit length n, then n bytes, every byte kept;
    // "" as n = 0. StrRead gives "" for n = 0 and after every failure.
    void StrWrite(std::string_view s);
    std::string StrRead();

    // Objects. Put writes the 16-bit object type of p's class (0 for nil),
    // then calls the registered Store. A class without a registration gives
    // stPutError and writes nothing. Get reads the type and builds the object
    // with the registered Load; 0 gives nil; an unknown type gives stGetError
    // (ErrorInfo: the type) and nil. When the stream is in error after Load,
    // the half-built object is destroyed and Get returns nil.
    void Put(TObject* p);
    TObject* Get();
    // Get that also requires the object to be a T: another class gives
    // stGetError, the object is destroyed and the result is nil.
    template <class T>
    T* GetAs();

    // ---- References between the subviews of one owner group --------------
    //
    // Views refer to their peers (a label to its control, a list box to its
    // scroll bar) by position in the owner group: 1 is the frontmost subview,
    // counting towards the back; 0 is nil. The owner group opens a scope on
    // the stream around the Put or Get of its subviews (TStoreGroupScope,
    // TLoadGroupScope in tv/view_refs.h); scopes nest with groups, and a
    // reference always means the innermost open group.
    //
    // PutPeerRef writes the peer's position in the innermost store scope;
    // nil, a view that is not a subview of that group, or no open scope
    // writes 0.
    void PutPeerRef(const TObject* peer);
    // GetPeerRef reads a position and sets slot. 0 gives nil. A subview
    // already read is set at once; one further back is set when the load
    // scope finishes (the slot keeps nil until then, so it must stay valid
    // until that moment). A position past the group's last subview, a
    // reference with no open load scope, or a subview that is not a T gives
    // stReadError and leaves nil.
    template <class T>
    void GetPeerRef(T*& slot);
    // The subview form used by a group for its own subviews (its current
    // view, a dialog's background): a 16-bit position, 0 for nil. Reading
    // checks it against the number of subviews the group has; a larger value
    // gives stReadError and 0.
    void WriteSubViewPosition(uint16_t position) { WriteWord(position); }
    uint16_t ReadSubViewPosition(uint16_t subViewCount);

protected:
    // Implementations see calls only while Status is stOk. They call Error()
    // for every failure.
    virtual void DoRead(void* buf, size_t count) = 0;
    virtual void DoWrite(const void* buf, size_t count) = 0;
    virtual void DoSeek(int32_t pos) = 0;
    virtual int32_t DoGetPos() = 0;
    virtual int32_t DoGetSize() = 0;
    virtual void DoTruncate() = 0;
    virtual void DoFlush() {}

private:
    friend class TLoadGroupScope;
    friend class TStoreGroupScope;

    using TPeerAssign = std::function<bool(TObject*)>;
    void ReadPeerRef(TPeerAssign assign);

    int getDepth = 0;
    unsigned errorEvents = 0;  // calls of Error, so that scopes see an error even after a Reset
    std::vector<TStoreGroupScope*> storeScopes;
    std::vector<TLoadGroupScope*> loadScopes;
    TCastMemo<TObject> casts;  // GetAs and GetPeerRef: a stream reads many objects of few classes
};

template <class T>
T* TStream::GetAs() {
    TObject* obj = Get();
    if (obj == nullptr) {
        return nullptr;
    }
    if (T* typed = casts.Cast<T>(obj)) {
        return typed;
    }
    delete obj;
    Error(stGetError, 0);
    return nullptr;
}

template <class T>
void TStream::GetPeerRef(T*& slot) {
    slot = nullptr;
    T** target = &slot;
    ReadPeerRef([this, target](TObject* obj) {
        T* typed = casts.Cast<T>(obj);
        if (obj != nullptr && typed == nullptr) {
            return false;
        }
        *target = typed;
        return true;
    });
}
