/*
 * Cuts a '|'-separated table into description and pattern pairs and builds one Qt name filter from
 * each.
 */
#include "output/dialogs/NameFilters.h"

QStringList NameFiltersFromTable(const QString& table)
{
    const QStringList parts = table.split(u'|');
    QStringList filters;
    // For "D|*.jpg||" the second round finds an empty description and stops, leaving "D (*.jpg
    // *.JPG)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            for (const QString& form : {pattern.toLower(), pattern.toUpper()}) {
                // A pattern without letters, such as "*.*", has equal forms and is added once.
                if (!patterns.contains(form))
                    patterns << form;
            }
        }
        // The dialog hides the last parenthesised part, so the description
        // shows as written.
        filters << parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return filters;
}
