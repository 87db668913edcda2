#pragma once

#include "common/FileFolderHelpers.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <string>

// A temporary folder whose path stays short wherever the checkout lies, for
// the folders a case gives the program as a user's own (work folder, jobs,
// photos). It is made in the system's temporary folder, which the test
// runner keeps short (support/run_isolated.sh), never below the working
// folder or the build tree: their depth is the user's choice, and the
// program's rules on path lengths would then refuse a case's folders on one
// machine and accept them on another. A case that needs a long path builds
// it below this folder on purpose.
class ShortTempDir : public QTemporaryDir {
public:
    ShortTempDir() : QTemporaryDir(QDir::tempPath() + QStringLiteral("/folimo-XXXXXX")) {}

    // Empty when the program takes the folder for a user's own; otherwise
    // why not. The program refuses a folder held in memory for work and job
    // folders, and some systems keep their temporary folder there.
    std::string Unusable() const
    {
        const QByteArray folder = path().toLocal8Bit();
        if (IsOnFixedDrive(folder.constData()))
            return {};
        return "the temporary folder " + folder.toStdString() +
               " is held in memory or on a removable medium; run the tests with TMPDIR set to a short folder on a disk";
    }
};
