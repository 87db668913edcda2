/*
 * Defines the category under which the viewer's log messages are filtered.
 */
#include "viewer/ViewerLog.h"

namespace flviewer {

Q_LOGGING_CATEGORY(lcViewer, "folimo.viewer")

}  // namespace flviewer
