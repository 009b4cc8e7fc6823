#include "kestrel/design_state.h"

TProtoDialog* ProtoDialog = nullptr;
std::string DesignFileName;
bool DesignModified = false;
bool TryMode = false;
bool OrderMode = false;
