// TStaticText: a text drawn in its bounds, word-wrapped.
//
// Colour: palette entry 1 -> dialog 6 (static text).
//
// Layout: words are wrapped at the view's width (a word longer than the width
// is cut); CR, LF or CR LF ends a line; a character 3 at the start of a line
// centres that line and the lines it wraps into, up to the next line end.
// Lines beyond the view's height are not shown; an empty text (none) draws a
// blank view.
#pragma once

#include <string>
#include <string_view>

#include "tv/view.h"

class TStaticText : public TView {
public:
    TStaticText(const TRect& bounds, std::string_view text);
    // Load: the view fields, then Text.
    explicit TStaticText(TStream& S);
    void Store(TStream& S) override;

    void Draw() override;
    TPalette GetPalette() const override;
    // The text to show; the default is Text (at most 255 characters).
    virtual std::string GetText() const;

    std::string Text;  // empty: no text
};

// The character that centres a line of a static text.
constexpr char stCentre = 3;
