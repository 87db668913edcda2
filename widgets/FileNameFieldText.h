#pragma once

#include <QStringList>

// The text of a file dialog's name field: one name as it is, or several,
// each in double quotes and separated by spaces, as the dialog writes them
// for several selected files. A Linux name may itself hold quotes and
// spaces, so several names are told apart by the quote-space-quote between
// them, never by every quote in the text.
class FileNameFieldText {
public:
    // The text the dialog shows for these names.
    static QString Join(const QStringList& names);

    // The names the text holds, in order: several when the text (less the
    // spaces around it) starts and ends with a quote, otherwise the whole
    // text as one name. Only a name holding a quote, spaces and a quote in a
    // row is split wrongly. No empty names; a text of spaces holds none.
    static QStringList Split(const QString& text);
};
