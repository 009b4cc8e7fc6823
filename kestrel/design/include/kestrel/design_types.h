// Stream registration of the design surface's classes (TProtoDialog 500,
// TProtoBackground 503). Each call registers its class once; later calls do
// nothing. A type number or class already registered otherwise is a conflict
// and is refused loudly (std::logic_error), never skipped.
#pragma once

void RegisterProtoDialog();
void RegisterProtoBackground();
