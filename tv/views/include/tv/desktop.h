// TBackground and TDeskTop: the patterned area behind the windows.
#pragma once

#include "tv/group.h"

class TBackground : public TView {
public:
    TBackground(const TRect& bounds, char pattern);
    // Load/Store: the view fields, then the pattern character.
    explicit TBackground(TStream& S);
    void Store(TStream& S) override;
    void Draw() override;
    TPalette GetPalette() const override;
    char Pattern;
};

class TDeskTop : public TGroup {
public:
    explicit TDeskTop(const TRect& bounds);
    void HandleEvent(TEvent& event) override;
    virtual TBackground* InitBackground(const TRect& bounds);
    TBackground* Background = nullptr;
    static constexpr char defaultBkgrnd = '\xB0';
};
