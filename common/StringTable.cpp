/*
 * Looks up texts in a table that is read once, at the first call, and kept from then on.
 */
#include "common/StringTable.h"

#include "platform/system/StringTableFile.h"

QString LoadString(unsigned id)
{
    static const QHash<unsigned, QString> table = platform::ReadStringTable(QStringLiteral(":/folimo/strings.tsv"));
    return table.value(id);
}

QString LoadStringOr(unsigned id, const char* fallback)
{
    const QString text = LoadString(id);
    // An entry that is present but empty also gives the fallback.
    return text.isEmpty() ? QString::fromUtf8(fallback ? fallback : "") : text;
}
