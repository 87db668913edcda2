#pragma once

#include <QLoggingCategory>

// Reports of the photo library: information files refused, records left
// out, files that cannot be removed.
Q_DECLARE_LOGGING_CATEGORY(lcLibrary)
