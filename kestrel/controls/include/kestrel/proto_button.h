// TProtoButton: the design-time form of a push button (object type 501). It is
// a real TButton drawn with the chosen text, width and flags, but it always
// carries cmInertButton, which no view handles, so pressing it does nothing;
// the chosen command goes only into the generated code and the resource
// copy. Its particulars: the property record, the dialog "Add/Edit Button"
// with its two combo boxes, the width rule, the flags text, the statement it
// writes, its copy, and Edit's low-memory exception; the rest is the shared
// form (proto_kind.h). It owns its title (the framework part's) and Props.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "kestrel/prop_fields.h"
#include "kestrel/proto_kind.h"
#include "tv/button.h"

struct TPropDialogTable;
struct TPropField;

#pragma pack(push, 1)
// The property record, 89 bytes: the data record of "Add/Edit Button" and the
// bytes after the TButton part in design files.
struct TButtonProps {
    TShortName Text;               // 0: the title as typed, tildes included
    TPropNumber Width;             // 25: 0..26; 0 means the text's length plus 4
    TShortName HelpContext;        // 29
    TPropNumber HelpContextValue;  // 54: 0..65535
    TShortName CommandName;        // 58: written into the generated code
    TPropNumber CommandValue;      // 83: 0..65535, the resource copy's command
    TCheckSet FlagBoxes;           // 87: bfNormal, bfDefault, bfLeftJust, bfBroadcast
};
#pragma pack(pop)
static_assert(sizeof(TButtonProps) == 89);

inline constexpr TDesignForm buttonForm{};

class TProtoButton : public TProtoKind<TButton, TButtonProps, buttonForm> {
public:
    static constexpr uint16_t StreamType = 501;

    // Add: runs the property dialog and returns the new button inserted into
    // the dialog under design, or nil when the user did not confirm.
    static TProtoButton* Init();
    // Load: the TButton part, then the 89 bytes of Props; a record out of the
    // dialog's ranges is damage (stReadError).
    explicit TProtoButton(TStream& S);

    // "Add/Edit Button" as its table reads.
    static const TPropDialogTable& DialogTable();
    std::unique_ptr<TDialog> NewPropertyDialog() const override;
    // The fields of TButtonProps by name, in record order.
    static std::span<const TPropField> PropFields();

    // As every kind's, except that a dialog refused for low memory leaves the
    // modified flag alone.
    void Edit() override;
    // Flags, Title and Size.X from Props; Origin, Size.Y and Command stay.
    void Apply() override;
    void WriteCode(TSourceFile& out) override;
    // A plain TButton with the chosen command and flags.
    std::unique_ptr<TView> MakeCopy() const override;

    // A button under design never takes or hands over the default role
    // (cmGrabDefault, cmReleaseDefault, and the focus change that sends
    // them): AmDefault keeps the value construction or Load gave it, so a
    // button with bfDefault is not drawn as the default button when another
    // button is added or selected.
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;

private:
    TProtoButton(const TRect& bounds, std::string_view title);
};

constexpr uint16_t otProtoButton = TProtoButton::StreamType;

// The framework's button flags of a set of flag boxes: the boxes shifted
// right by one (the "bfNormal" box has no effect).
uint8_t ButtonFlags(TCheckSet flagBoxes);
// The flags as the generated code names them: "bfNormal", "bfDefault",
// "bfLeftJust" or "bfDefault+bfLeftJust", with "bfBroadcast+" in front when
// that flag is set.
std::string ButtonFlagsText(TCheckSet flagBoxes);
// The width of a button with this record: Width when not 0, otherwise the
// length of Text (tildes counted) plus 4.
int16_t ButtonWidth(const TButtonProps& props);
