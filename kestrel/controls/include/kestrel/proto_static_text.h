// TProtoStaticText: the design-time form of a static text. It is a real
// TStaticText, so it looks in the dialog under design as it will in the
// finished program; it adds the property record, the property dialog, a
// selection highlight, the answers to the designer's messages and its own
// stream form (object type 507).
#pragma once

#include <cstdint>

#include "kestrel/prop_fields.h"
#include "tv/static_text.h"

class TDialog;

constexpr uint16_t otProtoStaticText = 507;

#pragma pack(push, 1)
// The property record, 289 bytes: the data record of "Add/Edit Static Text"
// and the bytes after the TStaticText part in design files.
struct TStaticTextProps {
    TLongText Text;           // 0: the text as typed, tildes included
    TPropNumber FieldWidth;   // 256: 0..80; 0 means as wide as the text
    TPropNumber FieldHeight;  // 260: 1..50
    TShortName ClassName;     // 264: the class written after "new "
};
#pragma pack(pop)
static_assert(sizeof(TStaticTextProps) == 289);

class TProtoStaticText : public TStaticText {
public:
    // Add: runs the property dialog and returns the new static text inserted
    // into the dialog under design (the design is then modified), or nil
    // when the user did not confirm.
    static TProtoStaticText* Init();
    // Load: the TStaticText part, then the 289 bytes of Props.
    explicit TProtoStaticText(TStream& S);
    // Store: the TStaticText part as a plain static text would write it
    // (the saved Options and EventMask), then the 289 bytes of Props.
    void Store(TStream& S) override;
    ~TProtoStaticText() override;

    // Entry 7 of the dialog's palette (label, normal), entry 8 (label,
    // selected) while selected.
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    // Selecting and deselecting redraw at once.
    void SetState(uint16_t aState, bool enable) override;

    // Runs the property dialog on Props; when confirmed shows the result and
    // selects the control. The design is marked modified either way.
    void Edit();
    // Text, Size.X and Size.Y from Props.
    void Apply();
    // The statement that creates this static text, on SourceFile.
    void WriteCode();
    // A plain TStaticText equal to this one, for a resource file.
    TStaticText* MakeCopy() const;

    uint16_t SavedEventMask = 0;
    uint16_t SavedOptions = 0;
    TStaticTextProps Props{};

private:
    TProtoStaticText(const TRect& bounds, std::string_view text);
    // Keeps the view's masks as a plain static text had them, then lets the
    // designer's broadcasts in and makes the view selectable.
    void TakeDesignMasks();
};

// The property dialog "Add/Edit Static Text", built but not run.
TDialog* NewStaticTextDialog();
