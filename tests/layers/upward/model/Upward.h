#pragma once

// A model header that reaches up into the view and down into the platform:
// the layer check must refuse the first include and pass the second.
#include "platform/FlGeometry.h"
#include "view/CFLViewProxy.h"
