// What a host too small for the screen shows instead of it.
#pragma once

#include <vector>

#include "tv/drivers.h"

// A frame of host.X x host.Y cells (the caller owns it): blank, with the
// host's size and the size needed centred on it, word-wrapped to the width.
std::vector<TScreenCell> SizeNotice(TPoint host);
