// The registry of streamable classes: which 16-bit object type stands for
// which C++ class, and how to build one from a stream and write one to it.
#pragma once

#include <cstdint>
#include <typeinfo>

#include "tv/object.h"

class TStream;

// Builds an object from the stream (the class's Load); returns nil or an
// object that Get destroys when the stream ended up in error.
using TStreamLoad = TObject* (*)(TStream& s);
// Writes the object's fields (the class's Store). Store may change the object
// for the duration of the call, so the object is not const.
using TStreamStore = void (*)(TStream& s, TObject& obj);

struct TStreamRec {
    uint16_t ObjType;            // 1..65535; 0 is the nil object
    const std::type_info* Type;  // the exact (most-derived) class
    TStreamLoad Load;
    TStreamStore Store;
};

// Registers a class. Refused loudly, by throwing std::logic_error and leaving
// the registry unchanged, when ObjType is 0, a field is missing, the object
// type is already registered, or the class is already registered under
// another type. Registration is meant for program start-up.
void RegisterType(const TStreamRec& rec);

// The record of an object type or of a class, or nil.
const TStreamRec* FindStreamRec(uint16_t objType);
const TStreamRec* FindStreamRec(const std::type_info& type);

// A record for a class T with a stream constructor T(TStream&) and a method
// Store(TStream&).
template <class T>
TStreamRec MakeStreamRec(uint16_t objType) {
    return TStreamRec{
        objType,
        &typeid(T),
        [](TStream& s) -> TObject* { return new T(s); },
        [](TStream& s, TObject& obj) { static_cast<T&>(obj).Store(s); },
    };
}

// Registers a record that a library may register more than once (each of its
// registration functions is safe to call again): nothing happens when exactly
// this class is already registered under exactly this object type. Any other
// conflict -- the object type taken by another class, or the class registered
// under another type -- goes to RegisterType, which refuses it loudly.
void RegisterTypeOnce(const TStreamRec& rec);

// RegisterTypeOnce for a class T as MakeStreamRec builds it.
template <class T>
void RegisterTypeOnce(uint16_t objType) {
    RegisterTypeOnce(MakeStreamRec<T>(objType));
}

// The object types of the collections below.
constexpr uint16_t otCollection = 50;
constexpr uint16_t otStringCollection = 51;

// Registers TCollection and TStringCollection under their object types.
// Safe to call more than once.
void RegisterObjects();
