// TDesignedForm: the dialog under design as it is designed, for as long as the
// object lives, whatever mode the design surface is in. A trial takes the
// background out, gives the window a close icon, the Try help context and
// makes the passive kinds unselectable, and its modal run takes the window's
// ofSelectable away; ordering mode gives the dialog the
// ordering help context. None of that belongs to the design: a design written
// while a mode runs (the emergency copy) is written inside this scope, so that
// it loads as the design it is. The destructor gives the mode its form back.
//
// The dialog stays owned by its desktop; the object only borrows it and must
// not outlive it. Drawing is held back while the object lives.
#pragma once

#include <cstdint>

class TProtoDialog;
class TView;

class TDesignedForm {
public:
    // d may be nil (no design): then nothing changes.
    explicit TDesignedForm(TProtoDialog* d);
    ~TDesignedForm();
    TDesignedForm(const TDesignedForm&) = delete;
    TDesignedForm& operator=(const TDesignedForm&) = delete;

private:
    TProtoDialog* Dialog;
    bool Trying = false;
    uint8_t ModeFlags = 0;
    uint16_t ModeHelpCtx = 0;
    uint16_t ModeOptions = 0;
};
