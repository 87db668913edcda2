#pragma once

// Project headers in angle brackets are judged as quoted ones.
#include <platform/FlGeometry.h>
#include <view/CFLViewProxy.h>
