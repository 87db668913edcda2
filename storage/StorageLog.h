#pragma once

#include <QLoggingCategory>

#include <string>

// Reports of the storage layer: XML parse and serialisation errors, files
// that cannot be read or written.
Q_DECLARE_LOGGING_CATEGORY(lcStorage)

// One report (UTF-8, may span lines) as a warning of the storage category.
void ReportStorageProblem(const std::string& text);
