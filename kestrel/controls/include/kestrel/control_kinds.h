// Stream registration of the control kinds (TProtoStaticText 507). Each call
// registers its class once; later calls do nothing.
#pragma once

void RegisterProtoStaticText();
