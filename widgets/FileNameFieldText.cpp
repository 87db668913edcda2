/*
 * Converts between a list of names and the text of a name field.
 */
#include "widgets/FileNameFieldText.h"

#include <QRegularExpression>

QString FileNameFieldText::Join(const QStringList& names)
{
    if (names.size() < 2)
        return names.join(QString());
    QStringList quoted;
    quoted.reserve(names.size());
    for (const QString& name : names)
        quoted << u'"' + name + u'"';
    return quoted.join(u' ');
}

QStringList FileNameFieldText::Split(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    // The size check keeps a lone quote, which both starts and ends the text, as a plain name.
    const bool quotedList = trimmed.size() >= 2 && trimmed.startsWith(u'"') && trimmed.endsWith(u'"');
    if (!quotedList)
        return {text};
    static const QRegularExpression kBetweenNames(QStringLiteral("\"\\s+\""));
    // With the outer quotes off, "a b" "c" becomes a b" "c and splits into a b and c.
    QStringList names = trimmed.mid(1, trimmed.size() - 2).split(kBetweenNames);
    names.removeAll(QString());
    return names;
}
