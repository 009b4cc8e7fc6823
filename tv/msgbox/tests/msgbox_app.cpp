/*
 * Answers cmShowBox by running a message box with the current BoxText and BoxOptions, and appends
 * its result to BoxResults once it closes; other events go to TApplication.
 */
#include "msgbox_app.h"

TMsgBoxTestApp::TMsgBoxTestApp(FakeTerminal& term) : TStepApp(term) {
    // Called here because virtual calls made in a base constructor would not reach the overrides
    // below.
    InitViews();
}

TView* TMsgBoxTestApp::InitMenuBar(TRect r) {
    r.B.Y = int16_t(r.A.Y + 1);
    return new TView(r);
}

TStatusLineBase* TMsgBoxTestApp::InitStatusLine(TRect r) {
    r.A.Y = int16_t(r.B.Y - 1);
    return new TStatusLineBase(r);
}

void TMsgBoxTestApp::HandleEvent(TEvent& event) {
    if (event.What == evCommand && event.Command == cmShowBox) {
        ClearEvent(event);
        BoxResults.push_back(MessageBox(BoxText, BoxOptions));
        return;
    }
    TApplication::HandleEvent(event);
}
