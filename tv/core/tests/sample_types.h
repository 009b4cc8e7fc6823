// Small registered classes for the stream tests: a plain record, a node that
// refers to a peer, and a group of nodes that stores its children with the
// owner-group reference context, the way views do.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tv/object.h"
#include "tv/stream.h"

constexpr uint16_t otSample = 1000;
constexpr uint16_t otNode = 1001;
constexpr uint16_t otGroupNode = 1002;

struct TSample : TObject {
    int16_t A = 0;
    int32_t B = 0;
    std::string Name;

    TSample(int16_t a, int32_t b, std::string name) : A(a), B(b), Name(std::move(name)) {}
    explicit TSample(TStream& s);
    void Store(TStream& s);
};

// A node refers to one peer in its owner group (like a label's link).
struct TNode : TObject {
    uint8_t Id = 0;
    TNode* Peer = nullptr;

    explicit TNode(uint8_t id) : Id(id) {}
    explicit TNode(TStream& s);
    void Store(TStream& s);
};

// A group owns its children, front to back, and names one of them current.
struct TGroupNode : TNode {
    std::vector<TObject*> Children;
    TObject* Current = nullptr;

    explicit TGroupNode(uint8_t id) : TNode(id) {}
    explicit TGroupNode(TStream& s);
    ~TGroupNode() override;
    void Store(TStream& s);

    uint16_t PositionOf(const TObject* child) const;
};

// Registers the three classes once per process.
void RegisterSampleTypes();
