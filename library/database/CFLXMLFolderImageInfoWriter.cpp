#include "library/database/CFLXMLFolderImageInfoWriter.h"

#include <QXmlStreamWriter>

void CFLXMLFolderImageInfoWriter::MakeRootAttributes(QXmlStreamWriter& out)
{
    out.writeAttribute(QStringLiteral("corp"), QStringLiteral("Orbeck Corp"));
    out.writeAttribute(QStringLiteral("version"), QStringLiteral("2.01"));
    out.writeAttribute(QStringLiteral("sortCondition"), QString::number(GetSortCondition()));
    out.writeAttribute(QStringLiteral("numOfSrcImgFiles"), QString::number(numOfSrcImgFiles_));
}
