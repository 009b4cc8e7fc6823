// The status line: the bottom line of key names that sends their commands.
// Its items are chosen by the application's current help context: the first
// definition whose range holds it is shown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tv/program.h"

// A key of the status line. An item without text is not shown, but its key
// still sends the command.
struct TStatusItem {
    TStatusItem() = default;
    ~TStatusItem() = default;
    TStatusItem(const TStatusItem&) = delete;
    TStatusItem& operator=(const TStatusItem&) = delete;

    TStatusItem* Next = nullptr;
    std::string Text;
    uint16_t KeyCode = kbNoKey;
    uint16_t Command = 0;
};

// The items for the help contexts Min to Max (both included).
struct TStatusDef {
    TStatusDef() = default;
    // Destroys its items; the definitions after it belong to the status line.
    ~TStatusDef();
    TStatusDef(const TStatusDef&) = delete;
    TStatusDef& operator=(const TStatusDef&) = delete;

    TStatusDef* Next = nullptr;
    uint16_t Min = 0, Max = 0;
    TStatusItem* Items = nullptr;
};

TStatusItem* NewStatusKey(std::string_view text, uint16_t keyCode, uint16_t command,
                          TStatusItem* next = nullptr);
TStatusDef* NewStatusDef(uint16_t min, uint16_t max, TStatusItem* items,
                         TStatusDef* next = nullptr);

class TStatusLine : public TStatusLineBase {
public:
    // Takes the definitions and destroys them with the line.
    TStatusLine(const TRect& bounds, TStatusDef* defs);
    ~TStatusLine() override;

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;
    // Follows the help context of the modal view the program is running.
    void Update() override;

    // The items shown now (of the chosen definition), or nullptr.
    TStatusItem* Items = nullptr;
    TStatusDef* Defs;

private:
    void FindItems();
    // The shown item at local column x, or nullptr.
    TStatusItem* ItemAt(int x) const;
    void DrawSelect(TStatusItem* selected);
    TStatusItem* Selected = nullptr;
};
