// TProtoStaticText: the design-time form of a static text (object type 507).
// It is a real TStaticText, so it looks in the dialog under design as it will
// in the finished program. Its particulars: the property record, the
// property dialog "Add/Edit Static Text", the width rule, the statement it
// writes, its copy and a selection highlight; the rest is the shared form
// (proto_kind.h). It owns its text (the framework part's) and Props.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "kestrel/prop_fields.h"
#include "kestrel/proto_kind.h"
#include "tv/static_text.h"

struct TPropDialogTable;
struct TPropField;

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

// Passive (not selectable in a finished dialog); Store writes the plain
// static text's masks.
inline constexpr TDesignForm staticTextForm{.Passive = true, .StoresPlainMasks = true};

class TProtoStaticText : public TProtoKind<TStaticText, TStaticTextProps, staticTextForm> {
public:
    static constexpr uint16_t StreamType = 507;

    // Add: runs the property dialog and returns the new static text inserted
    // into the dialog under design, or nil when the user did not confirm.
    static TProtoStaticText* Init();
    // Load: the TStaticText part, then the 289 bytes of Props.
    explicit TProtoStaticText(TStream& S);

    // "Add/Edit Static Text" as its table reads.
    static const TPropDialogTable& DialogTable();
    std::unique_ptr<TDialog> NewPropertyDialog() const override;
    // The fields of TStaticTextProps by name, in record order.
    static std::span<const TPropField> PropFields();

    // Entry 7 of the dialog's palette (label, normal), entry 8 (label,
    // selected) while selected.
    TPalette GetPalette() const override;
    // Selecting and deselecting redraw at once.
    void SetState(uint16_t aState, bool enable) override;

    // Text, Size.X and Size.Y from Props.
    void Apply() override;
    // The statement that creates this static text, on the source file.
    void WriteCode(TSourceFile& out) override;
    // A plain TStaticText equal to this one, for a resource file.
    std::unique_ptr<TView> MakeCopy() const override;

private:
    TProtoStaticText(const TRect& bounds, std::string_view text);
};

constexpr uint16_t otProtoStaticText = TProtoStaticText::StreamType;

// The property dialog "Add/Edit Static Text", built but not run.
std::unique_ptr<TDialog> NewStaticTextDialog();
