#pragma once

#include <QLoggingCategory>

// The shared controls' log.
Q_DECLARE_LOGGING_CATEGORY(lcWidgets)
