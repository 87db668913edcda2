#pragma once

#include <QFile>
#include <QString>

// A small shell script at the path, made executable by its owner only when
// asked: a program for the code that looks programs up, or a data file that
// it must pass over.
inline bool WriteScript(const QString& path, bool executable)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n") < 0)
        return false;
    file.close();
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        permissions |= QFile::ExeOwner;
    return file.setPermissions(permissions);
}
