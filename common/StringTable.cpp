#include "common/StringTable.h"

#include "platform/StringTableFile.h"

QString LoadString(unsigned id)
{
    static const QHash<unsigned, QString> table = platform::ReadStringTable(QStringLiteral(":/folimo/strings.tsv"));
    return table.value(id);
}
