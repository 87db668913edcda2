#include "viewer/FLViewerBinding.h"
#include "viewer/CFLDlgViewer.h"
