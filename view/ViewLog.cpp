/*
 * Defines the lcView logging category, which logging rules address as folimo.view.
 */
#include "view/ViewLog.h"

Q_LOGGING_CATEGORY(lcView, "folimo.view")
