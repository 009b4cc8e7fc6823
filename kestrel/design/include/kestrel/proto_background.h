// TProtoBackground: the patterned view that fills the interior of the dialog
// under design, drawn in the dialog's first colour (the passive frame colour).
// It is not selectable and grows with the dialog's right and bottom edges.
// Its stream form is TBackground's.
#pragma once

#include "tv/desktop.h"

constexpr uint16_t otProtoBackground = 503;
// The light shade block.
constexpr char protoBackgroundPattern = '\xB0';

class TProtoBackground : public TBackground {
public:
    TProtoBackground(const TRect& bounds, char pattern);
    explicit TProtoBackground(TStream& S);
    TPalette GetPalette() const override;
};
