/*
 * The generated makeDialog is compiled inside namespace generated, and its dialog is returned as
 * the framework's TDialog.
 */
#include "greeting_dialog.h"

#include "generated_names.h"

namespace generated {
#include "greeting.SRC"
}  // namespace generated

TDialog* MakeGreetingDialog() {
    return generated::makeDialog();
}
