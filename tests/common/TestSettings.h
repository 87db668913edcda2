#pragma once

#include "common/WorkFolders.h"
#include "platform/system/Registry.h"
#include "support/StandardRegistry.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// Gives each test its own settings files, so tests running side by side never
// share a settings store.
class TestSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        Reopen();
        ResetWorkFolderCache();
    }
    void TearDown() override
    {
        fltest::ReopenStandardRegistry();
        ResetWorkFolderCache();
    }

    void Reopen() { platform::Registry::OpenDefault(UserFile(), MachineFile()); }

    // The machine hive is read-only through the store: write it as another
    // store's user hive, then reopen.
    void WriteMachineDword(const std::string& key, const std::string& name, std::uint32_t value)
    {
        {
            platform::Registry writer(MachineFile(), QString());
            ASSERT_TRUE(writer.SetDword(platform::RegHive::User, key, name, value));
        }
        Reopen();
    }
    void WriteMachineString(const std::string& key, const std::string& name, const std::string& value)
    {
        {
            platform::Registry writer(MachineFile(), QString());
            ASSERT_TRUE(writer.SetString(platform::RegHive::User, key, name, value));
        }
        Reopen();
    }

    platform::Registry& Store() { return platform::Registry::Default(); }
    std::string Temp(const char* relative = "") const
    {
        return dir_.filePath(QString::fromUtf8(relative)).toStdString();
    }

private:
    QString UserFile() const { return dir_.filePath(QStringLiteral("settings/user.json")); }
    QString MachineFile() const { return dir_.filePath(QStringLiteral("settings/machine.json")); }

    QTemporaryDir dir_;
};
