#include "viewer/FLViewerApi.h"
