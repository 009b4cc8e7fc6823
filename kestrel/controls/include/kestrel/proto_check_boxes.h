// TProtoCheckBoxes: the design-time form of a check-box cluster of up to 16
// boxes (object type 502). Its particulars: the property dialog "Add/Edit
// Checkboxes" with a box beside each item line for the default states, the
// default class "TCheckBoxes" and the member comment; the rest is the shared
// cluster part (proto_cluster.h). It owns its Strings and Props.
#pragma once

#include <cstdint>
#include <string_view>

#include "kestrel/proto_cluster.h"
#include "tv/check_boxes.h"

using TCheckBoxesProps = TClusterProps;

class TProtoCheckBoxes : public TProtoCluster<TCheckBoxes, TProtoCheckBoxes> {
public:
    static constexpr uint16_t StreamType = 502;
    static constexpr std::string_view DefaultClassName = "TCheckBoxes";
    static constexpr TPropFormat DefaultFormat = TPropFormat::CheckSet;
    static constexpr std::string_view Comment = "Checkbox";

    // Load: the cluster part, then the 489 bytes of Props.
    explicit TProtoCheckBoxes(TStream& S) : TProtoCluster(S) {}

    // "Add/Edit Checkboxes" as its table reads.
    static const TPropDialogTable& DialogTable();

private:
    friend TProtoCluster;
    TProtoCheckBoxes() = default;
};

constexpr uint16_t otProtoCheckBoxes = TProtoCheckBoxes::StreamType;
