// Load and Store of the dialog controls, and their registration.
#include <typeinfo>

#include "tv/button.h"
#include "tv/check_boxes.h"
#include "tv/control_types.h"
#include "tv/label.h"
#include "tv/radio_buttons.h"
#include "tv/stream_rec.h"

// ---- TButton ----------------------------------------------------------------------

TButton::TButton(TStream& S) : TView(S), Title(S.ReadStr()) {
    // The reads follow the order in which Store writes: view part, title, command, flags, default
    // mark. Change both together, or later fields are read from the wrong bytes.
    Command = S.ReadWord();
    Flags = S.ReadByte();
    AmDefault = S.ReadBool();
    // Whether the command is enabled belongs to the running program.
    if (CommandEnabled(Command)) {
        // Both branches set the bit explicitly, so whatever State held before this point does not
        // matter.
        State &= uint16_t(~sfDisabled);
    } else {
        State |= sfDisabled;
    }
}

void TButton::Store(TStream& S) {
    TView::Store(S);
    S.WriteStr(Title);
    S.WriteWord(Command);
    S.WriteByte(Flags);
    S.WriteBool(AmDefault);
}

// ---- TStaticText, TLabel -------------------------------------------------------------

TStaticText::TStaticText(TStream& S) : TView(S), Text(S.ReadStr()) {}

void TStaticText::Store(TStream& S) {
    TView::Store(S);
    S.WriteStr(Text);
}

TLabel::TLabel(TStream& S) : TStaticText(S) {
    // The link is read last, where Store puts it, and goes through the peer call because it refers
    // to another view.
    GetPeerViewPtr(S, Link);
}

void TLabel::Store(TStream& S) {
    TStaticText::Store(S);
    PutPeerViewPtr(S, Link);
}

// ---- TCluster ------------------------------------------------------------------------

TCluster::TCluster(TStream& S) : TView(S), Strings(0, 0) {
    Value = S.ReadWord();
    Sel = S.ReadInteger();
    Strings.Load(S);
    // This check has to follow Strings.Load, since ItemCount counts the loaded strings. With three
    // items a stored Sel of 4 becomes 0; an empty cluster also ends with 0.
    if (Sel < 0 || Sel >= ItemCount()) {
        Sel = 0;
    }
}

void TCluster::Store(TStream& S) {
    TView::Store(S);
    S.WriteWord(Value);
    S.WriteInteger(Sel);
    Strings.Store(S);
}

// ---- Registration ----------------------------------------------------------------------

void RegisterControls() {
    RegisterTypeOnce<TButton>(otButton);
    RegisterTypeOnce<TCluster>(otCluster);
    RegisterTypeOnce<TRadioButtons>(otRadioButtons);
    RegisterTypeOnce<TCheckBoxes>(otCheckBoxes);
    RegisterTypeOnce<TStaticText>(otStaticText);
    RegisterTypeOnce<TLabel>(otLabel);
}
