#pragma once

// Relative paths reach the layer they name: the check must refuse both ways
// into the view and pass the one into the platform layer.
#include "../platform/FlGeometry.h"
#include "../view/CFLViewProxy.h"
#include "./../view/CFLViewProxy.h"
