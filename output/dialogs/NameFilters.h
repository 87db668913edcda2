#pragma once

#include <QString>
#include <QStringList>

// The file types of a file dialog from a string-table text of the form
// "JPEG (*.JPG)|*.jpg;*.jpeg|TIFF (*.TIF)|*.tif;*.tiff||": pairs of a
// description and ';'-separated patterns. Each becomes one name filter that
// shows the description and matches its patterns in lower and upper case,
// since names on Linux are case-sensitive. An incomplete last pair is left
// out.
QStringList NameFiltersFromTable(const QString& table);
