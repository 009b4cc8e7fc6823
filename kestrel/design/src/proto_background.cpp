/*
 * Draws TBackground's pattern through a one-entry palette that maps its colour to the first entry
 * of the owning dialog's palette.
 */
#include "kestrel/proto_background.h"

TProtoBackground::TProtoBackground(const TRect& bounds, char pattern)
    : TBackground(bounds, pattern) {}

TProtoBackground::TProtoBackground(TStream& S) : TBackground(S) {}

TPalette TProtoBackground::GetPalette() const {
    static constexpr char cpProtoBackground[] = "\x01";
    return TPalette(cpProtoBackground, 1);
}
