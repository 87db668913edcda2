/*
 * Lays out a temporary installation for tests that read a previous version's templates, and puts
 * the process back afterwards. SetUp saves and replaces the install variable, opens the registry
 * on files in the temporary folder, and moves the work folder there. A test then calls RecordRoot
 * to make the settings name the tree, and WriteIni and WriteTemplate to fill it. The registry, the
 * environment and the cached work folder belong to the whole process, so TearDown has to undo
 * them.
 */
#pragma once

// A previous-version installation in a temporary folder: the machine
// settings beside the install data (FOLIMO_INSTALL_DIR) name its template
// tree, and the work folder, where the catalogue keeps its own files, lies
// beside it.

#include "common/RegistryAccess.h"
#include "common/WorkFolders.h"
#include "platform/system/Registry.h"
#include "storage/previous/PreviousVersionSettings.h"

#include "support/CraftedInputs.h"
#include "support/FileBytes.h"
#include "support/StandardRegistry.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace previoustest {

namespace fs = std::filesystem;

inline std::string Bytes(const QByteArray& bytes) { return bytes.toStdString(); }

// Every file below the folder with its bytes.
inline std::map<std::string, std::string> Snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    std::error_code ec;
    // The error code covers opening the folder, so a missing folder gives an empty map.
    for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = fs::relative(it->path(), folder).generic_string();
        // A folder is kept under its name with a trailing "/" and no bytes, so that a comparison
        // also notices an empty folder that came or went.
        files[it->is_directory() ? name + "/" : name] = it->is_directory() ? "" : testfiles::ReadFile(it->path());
    }
    return files;
}

class PreviousTreeFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // qgetenv gives the same empty value for an unset and an empty variable, so this flag
        // tells TearDown whether to restore or to unset.
        hadInstallDir_ = qEnvironmentVariableIsSet("FOLIMO_INSTALL_DIR");
        savedInstallDir_ = qgetenv("FOLIMO_INSTALL_DIR");
        fs::create_directories(Path("install"));
        qputenv("FOLIMO_INSTALL_DIR", QByteArray::fromStdString(Path("install")));
        Reopen();
        ASSERT_TRUE(SetWorkFolder(Path("work")));
        // The cached work folder has to be dropped after the new one is set, or a later question
        // could still get the former path.
        ResetWorkFolderCache();
    }
    void TearDown() override
    {
        fltest::ReopenStandardRegistry();
        ResetWorkFolderCache();
        if (hadInstallDir_)
            qputenv("FOLIMO_INSTALL_DIR", savedInstallDir_);
        else
            qunsetenv("FOLIMO_INSTALL_DIR");
    }

    std::string Path(const std::string& relative) const { return dir_.path().toStdString() + "/" + relative; }
    std::string Root() const { return Path("old"); }
    std::string V1Temp() const { return Path("work/V1_TempList"); }

    void Reopen()
    {
        platform::Registry::OpenDefault(QString::fromStdString(Path("settings/user.json")),
                                        platform::Registry::StandardMachineFile());
    }
    // The machine hive is read-only through the store: write it as another
    // store's user hive, then reopen.
    void WriteMachineString(const std::string& key, const std::string& name, const std::string& value)
    {
        {
            // The inner block ends the writer's life before Reopen loads the machine file again. A
            // failed write returns from here at once, without reopening.
            platform::Registry writer(platform::Registry::StandardMachineFile(), QString());
            ASSERT_TRUE(writer.SetString(platform::RegHive::User, key, name, value));
        }
        Reopen();
    }
    void WriteMachineDword(const std::string& key, const std::string& name, std::uint32_t value)
    {
        {
            platform::Registry writer(platform::Registry::StandardMachineFile(), QString());
            ASSERT_TRUE(writer.SetDword(platform::RegHive::User, key, name, value));
        }
        Reopen();
    }
    void RecordRoot() { WriteMachineString(kPreviousVersionKey, "TEMPLATE_FOLDER", Root()); }

    void WriteIni(const std::string& categoryFolder, const QByteArray& bytes)
    {
        ASSERT_TRUE(testfiles::WriteFile(Root() + "/" + categoryFolder + "/TEMPLATE.INI", Bytes(bytes)));
    }
    // A template folder with its job file and one page file per page name.
    void WriteTemplate(const std::string& entry, crafted::previous::JobFileContents contents)
    {
        const std::string folder = TemplateFolder(entry);
        ASSERT_TRUE(testfiles::WriteFile(folder + "/FOLIMO.JOF", Bytes(crafted::previous::JobFile(contents).bytes)));
        for (const QString& page : contents.pages) {
            std::string name = page.toStdString();
            for (char& c : name)
                c = c == '\\' ? '/' : c;
            // A page name holding ".." still goes into the job file, but no page file is written
            // for it, so nothing lands outside the template folder.
            if (name.find("..") == std::string::npos) {
                ASSERT_TRUE(testfiles::WriteFile(folder + "/" + name, Bytes(crafted::previous::PageFile({}).bytes)));
            }
        }
    }
    std::string TemplateFolder(const std::string& entry) const
    {
        // The entry "A0123" lies in old/A/01/A0123. The entry must not be empty, as substr(1, 2)
        // would throw.
        return Root() + "/" + entry.substr(0, 1) + "/" + entry.substr(1, 2) + "/" + entry;
    }

    QTemporaryDir dir_;
    bool hadInstallDir_ = false;
    QByteArray savedInstallDir_;
};

}  // namespace previoustest
