// TProtoRadioButtons: the design-time form of a radio-button cluster of up
// to 16 items (object type 506). Its particulars: the property dialog
// "Add/Edit Radiobuttons" with a button beside each item line for the default
// item, the default class "TRadioButtons" and the member comment; the rest is
// the shared cluster part (proto_cluster.h). A Default beyond the last item
// is kept: no button is pressed then. It owns its Strings and Props.
#pragma once

#include <cstdint>
#include <string_view>

#include "kestrel/proto_cluster.h"
#include "tv/radio_buttons.h"

using TRadioButtonsProps = TClusterProps;

class TProtoRadioButtons : public TProtoCluster<TRadioButtons, TProtoRadioButtons> {
public:
    static constexpr uint16_t StreamType = 506;
    static constexpr std::string_view DefaultClassName = "TRadioButtons";
    static constexpr TPropFormat DefaultFormat = TPropFormat::Choice;
    static constexpr std::string_view Comment = "RadioButtons";

    // Load: the cluster part, then the 489 bytes of Props.
    explicit TProtoRadioButtons(TStream& S) : TProtoCluster(S) {}

    // "Add/Edit Radiobuttons" as its table reads.
    static const TPropDialogTable& DialogTable();

private:
    friend TProtoCluster;
    TProtoRadioButtons() = default;
};

constexpr uint16_t otProtoRadioButtons = TProtoRadioButtons::StreamType;
