// Whether views are also of a class T, remembered for each dynamic type
// (tv/cast_memo.h): a design holds thousands of views of a handful of types.
// Holds no views.
#pragma once

#include "tv/cast_memo.h"
#include "tv/view.h"

template <class T>
using TViewTypeTest = TTypeTest<TView, T>;
