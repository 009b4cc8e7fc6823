// The display, input and clock installed by InstallHost, shared by the video
// and event managers.
#pragma once

#include "tv/drivers.h"
#include "tv/input_source.h"

struct THost {
    TDisplay* display = nullptr;
    TInputSource* input = nullptr;
    TClock* clock = nullptr;
};

THost& Host();
// Forget the event manager's queues and mouse history (a new host).
void ResetEventState();
