#pragma once

#include "common/TestSettings.h"
#include "support/ArgumentRecorder.h"

#include <QDir>

#include <string>

// Installs a stand-in for one of the maker's outside programs in a folder
// with a blank in its name and registers that folder in the machine
// settings, as the program's installer would.
class OutsideProgramFixture : public TestSettings {
protected:
    QString ProgramFolder() const { return QString::fromStdString(Temp("Outside Program")); }

    void Install(const std::string& key, const std::string& value, const char* programName)
    {
        ASSERT_TRUE(QDir().mkpath(ProgramFolder()));
        ASSERT_TRUE(ArgumentRecorder::Write(QDir(ProgramFolder()).filePath(QString::fromLatin1(programName))));
        WriteMachineString(key, value, ProgramFolder().toStdString());
    }

    std::optional<QStringList> ReceivedArguments() const
    {
        return ArgumentRecorder::WaitForArguments(ProgramFolder());
    }
};
