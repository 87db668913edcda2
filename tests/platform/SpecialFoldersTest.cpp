/*
 * Checks folder lookups against the process environment, Qt's standard paths and the files in the
 * build tree. The lookups are static calls, so no object carries state between tests; the one test
 * that changes the environment puts a saved value back.
 */
#include "platform/files/SpecialFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

using platform::SpecialFolders;

namespace {

TEST(SpecialFolders, TheInstallFolderFollowsTheEnvironmentElseTheBuildTree)
{
    const QByteArray saved = qgetenv("FOLIMO_INSTALL_DIR");
    qputenv("FOLIMO_INSTALL_DIR", "/opt/folimo-test/");
    EXPECT_EQ(SpecialFolders::InstallFolder(), "/opt/folimo-test");
    qunsetenv("FOLIMO_INSTALL_DIR");
    // With the variable unset the lookup must give another folder than before, so an answer
    // remembered from the first call would fail here. The value is taken before the restore below,
    // which would otherwise decide it.
    const std::string fromBuild = SpecialFolders::InstallFolder();
    if (!saved.isEmpty())
        qputenv("FOLIMO_INSTALL_DIR", saved);

    // The test program runs from the build tree, which holds a copy of the
    // shipped files.
    EXPECT_TRUE(QString::fromStdString(fromBuild).endsWith(QStringLiteral("/share/folimo")));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(fromBuild) + QStringLiteral("/registry.json")));
}

TEST(SpecialFolders, UserFoldersComeFromTheDesktopSettings)
{
    EXPECT_EQ(SpecialFolders::Path(SpecialFolders::Folder::AppData),
              QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                  .toStdString());
    EXPECT_FALSE(SpecialFolders::Path(SpecialFolders::Folder::Documents).empty());
    EXPECT_FALSE(SpecialFolders::Path(SpecialFolders::Folder::Desktop).empty());
    EXPECT_TRUE(SpecialFolders::Path(SpecialFolders::Folder::CdBurnArea).empty());
}

TEST(SpecialFolders, SystemFoldersAreAbsolute)
{
    for (const std::string& folder : SpecialFolders::SystemFolders())
        EXPECT_EQ(folder.front(), '/') << folder;
}

}  // namespace
