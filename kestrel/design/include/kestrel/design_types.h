// Stream registration of the design surface's classes (TProtoDialog 500,
// TProtoBackground 503). Each call registers its class once; later calls do
// nothing.
#pragma once

void RegisterProtoDialog();
void RegisterProtoBackground();
