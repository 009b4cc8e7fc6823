// Stream registration of the control kinds (TProtoStaticText 507). Each call
// registers its class once; later calls do nothing. A type number or class
// already registered otherwise is a conflict and is refused loudly
// (std::logic_error), never skipped.
#pragma once

void RegisterProtoStaticText();
