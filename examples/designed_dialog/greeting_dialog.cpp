/*
 * Wraps the generated makeDialog so that callers need no generated names.
 */
#include "greeting_dialog.h"

#include <tv/generated_dialog.h>

namespace greeting {
GENERATED_DIALOG_NAMES
#include <greeting.SRC>
}  // namespace greeting

TDialog* MakeGreetingDialog() {
    return greeting::makeDialog();
}
