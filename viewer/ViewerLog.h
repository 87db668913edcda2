/*
 * Declares the logging category that the viewer's sources write to.
 */
#pragma once

#include <QLoggingCategory>

namespace flviewer {

Q_DECLARE_LOGGING_CATEGORY(lcViewer)

}  // namespace flviewer
