/*
 * Checks which folders the job and template trees show and which of them may be renamed or
 * deleted. The tests build a throwaway folder tree on disk, point a control at it and read back
 * child texts, item pointers or permission answers. The permission tests share a fixture that
 * moves HOME into the temporary tree before the root is set and puts it back afterwards, so the
 * user's own places are folders the test made.
 */
#include "library/browsers/CFLJobFolderTreeCtrl.h"
#include "library/browsers/CFLTmpltFolderTreeCtrl.h"

#include "support/PermissionTests.h"
#include "support/TempTree.h"
#include "support/TreeItemTexts.h"

#include <QDir>
#include <QStorageInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// The stored jobs and templates among ordinary folders, and the folders that
// only look like them.
const char* const kContainers[] = {"Reis.JOB", "Album.stf", "Blad.Ptf", "P1.jpf"};

TEST(JobFolderTreeCtrl, ContainerNamesEndInAStoredJobOrTemplateEndingIgnoringCase)
{
    CFLJobFolderTreeCtrl tree;
    // The edges of the rule: an empty name and a bare ending count as containers, while a longer
    // ending (Foto.JOBS), an ending with more text behind it (Reis.JOB.old) or one without its dot
    // (ReisJOB) does not.
    const struct {
        const char* name;
        bool container;
    } rows[] = {
        {"", true},           {"Reis.JOB", true},  {"Album.stf", true}, {"Blad.Ptf", true}, {"P1.jpf", true},
        {".job", true},       {"Foto.JOBS", false}, {"JOB", false},      {"Reis.JOB.old", false},
        {"ReisJOB", false},   {"Fotos", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(tree.IsContainerName(QString::fromUtf8(row.name)), row.container) << row.name;
}

TEST(JobFolderTreeCtrl, BothTreesHideContainersHiddenAndDatabaseFolders)
{
    TempTree disk;
    for (const char* name : kContainers)
        disk.Folder(std::string("Jobs/") + name + "/inner");
    for (const char* name : {"Foto.JOBS", "JOB", "Plain", ".verborgen", "FLThumbnails", "FLTreeDB"})
        disk.Folder(std::string("Jobs/") + name);
    disk.Folder("Jobs/OnlyJobs/Trip.job");

    CFLJobFolderTreeCtrl jobs;
    CFLTmpltFolderTreeCtrl templates;
    // The cast gives both pointers one type, which the braced list needs to be deduced.
    for (CFLJobFolderTreeCtrl* tree : {&jobs, static_cast<CFLJobFolderTreeCtrl*>(&templates)}) {
        QTreeWidgetItem* root = tree->SetRootFolder(disk.QAt("Jobs"));
        ASSERT_NE(root, nullptr);
        // OnlyJobs sorts third, so the indicator check below asks for child 2.
        EXPECT_EQ(ChildTexts(root), (QStringList{"Foto.JOBS", "JOB", "OnlyJobs", "Plain"}));
        // A folder holding nothing but a stored job has nothing to open.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return root->child(2)->childIndicatorPolicy() == QTreeWidgetItem::DontShowIndicator; }));
    }
}

TEST(JobFolderTreeCtrl, ContainersMadeAfterOpeningStayHiddenAfterF5)
{
    TempTree disk;
    disk.Folder("Jobs/Alpha");
    disk.Folder("Jobs/Delta");
    CFLJobFolderTreeCtrl tree;
    QTreeWidgetItem* root = tree.SetRootFolder(disk.QAt("Jobs"));
    ASSERT_NE(root, nullptr);
    QTreeWidgetItem* alpha = root->child(0);
    // Alpha is opened while still empty, so containers made in it later would show as its children
    // if the refresh let them in.
    alpha->setExpanded(true);

    for (const char* name : kContainers) {
        disk.Folder(std::string("Jobs/") + name);
        disk.Folder(std::string("Jobs/Alpha/") + name);
    }
    // The plain folder proves that F5 read the disk again. Its small c also tests the order: with
    // case counted it would come after Delta.
    disk.Folder("Jobs/charlie");
    QTest::keyClick(&tree, Qt::Key_F5);

    EXPECT_EQ(ChildTexts(root), (QStringList{"Alpha", "charlie", "Delta"}));
    EXPECT_EQ(root->child(0), alpha) << "a kept folder keeps its item";
    EXPECT_EQ(alpha->childCount(), 0);
}

TEST(JobFolderTreeCtrl, InsertNamedChildPutsAShownFolderAtItsSortedPlaceOnce)
{
    TempTree disk;
    disk.Folder("Jobs/Alpha");
    disk.Folder("Jobs/Delta");
    CFLJobFolderTreeCtrl tree;
    QTreeWidgetItem* root = tree.SetRootFolder(disk.QAt("Jobs"));
    ASSERT_NE(root, nullptr);
    // Both folders are made after the root was listed, so only InsertNamedChild can bring them in.
    disk.Folder("Jobs/Charlie");
    disk.Folder("Jobs/Tuin.PTF");

    QTreeWidgetItem* charlie = tree.InsertNamedChild(root, QStringLiteral("charlie"));
    ASSERT_NE(charlie, nullptr) << "a single folder matching in another case is taken";
    EXPECT_EQ(charlie->text(0), QStringLiteral("Charlie"));
    EXPECT_EQ(CFLFolderTreeCtrl::ItemPath(charlie), disk.QAt("Jobs/Charlie"));
    // Asking again with the exact spelling must return the same item, not add a second one.
    EXPECT_EQ(tree.InsertNamedChild(root, QStringLiteral("Charlie")), charlie);
    EXPECT_EQ(ChildTexts(root), (QStringList{"Alpha", "Charlie", "Delta"}));

    // A container, a folder that does not exist and an empty name all give null and leave the
    // three children alone.
    EXPECT_EQ(tree.InsertNamedChild(root, QStringLiteral("Tuin.PTF")), nullptr);
    EXPECT_EQ(tree.InsertNamedChild(root, QStringLiteral("Missing")), nullptr);
    EXPECT_EQ(tree.InsertNamedChild(root, QString()), nullptr);
    EXPECT_EQ(root->childCount(), 3);
}

// Rights of the folders around an open job, in a home of the test's own.
class JobFolderTreePermission : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedHome_ = qgetenv("HOME");
        for (const char* folder : {"home/Desktop", "home/Documents", "home/Jobs/Reizen/Reis.JOB/Pages",
                                   "home/Jobs/Reizen/Plain", "home/ReadOnly/Child"})
            disk_.Folder(folder);
        // The link lies beside home, not in it, and leads straight to the Jobs folder.
        fs::create_directory_symlink(disk_.At("home/Jobs"), disk_.At("link"));
        qputenv("HOME", QByteArray::fromStdString(disk_.At("home")));
        root_ = tree_.SetRootFolder(disk_.QAt("home"));
        ASSERT_NE(root_, nullptr);
    }
    void TearDown() override { qputenv("HOME", savedHome_); }

    QTreeWidgetItem* Item(const std::string& relative) { return tree_.FindPathItem(disk_.QAt(relative)); }
    // Renaming and deleting are asked together because these tests expect the same answer for
    // both.
    void ExpectBoth(const QTreeWidgetItem* item, bool may, const std::string& what)
    {
        EXPECT_EQ(tree_.CanRenameFolder(item), may) << what;
        EXPECT_EQ(tree_.CanDeleteFolder(item), may) << what;
    }

    // Declared before tree_, so the folders are still there when the tree is destroyed.
    TempTree disk_;
    QByteArray savedHome_;
    CFLJobFolderTreeCtrl tree_;
    QTreeWidgetItem* root_ = nullptr;
};

TEST_F(JobFolderTreePermission, TheOpenJobsFoldersAndTheUsersPlacesAreKept)
{
    // The job is named through a link, so only canonical paths see the
    // folders that hold it.
    tree_.SetOpenJobFolder(disk_.QAt("link/Reizen/Reis.JOB"));
    // Jobs and Reizen hold the open job and are kept; Plain is only a sibling of it and stays
    // free. ReadOnly is still writable here, whatever its name says.
    const struct {
        std::string folder;
        bool may;
    } rows[] = {
        {"home", false},        {"home/Desktop", false},        {"home/Documents", false},
        {"home/Jobs", false},   {"home/Jobs/Reizen", false},    {"home/Jobs/Reizen/Plain", true},
        {"home/ReadOnly", true},
    };
    for (const auto& row : rows) {
        QTreeWidgetItem* item = Item(row.folder);
        ASSERT_NE(item, nullptr) << row.folder;
        ExpectBoth(item, row.may, row.folder);
    }
    ExpectBoth(nullptr, false, "no item");
    QTreeWidgetItem* owned = tree_.InsertOwnerItem(root_, QStringLiteral("Eigen"), QIcon(), 1);
    ExpectBoth(owned, false, "an owner item");
    EXPECT_FALSE(tree_.NewFolder(owned));

    // The same folders reached through the link are the same folders.
    QTreeWidgetItem* linked = tree_.SetRootFolder(disk_.QAt("link"));
    ASSERT_NE(linked, nullptr);
    ExpectBoth(linked, false, "the job's grandparent through the link");
    QTreeWidgetItem* reizen = tree_.FindPathItem(disk_.QAt("link/Reizen"));
    ASSERT_NE(reizen, nullptr);
    ExpectBoth(reizen, false, "the job's parent through the link");
    ExpectBoth(tree_.FindPathItem(disk_.QAt("link/Reizen/Plain")), true, "a sibling through the link");

    // An empty path means no open job. Reizen, refused just above, is now allowed, so it was the
    // job that held it and not the link.
    tree_.SetOpenJobFolder(QString());
    ExpectBoth(tree_.FindPathItem(disk_.QAt("link/Reizen")), true, "no job open");
}

TEST_F(JobFolderTreePermission, TheComputerItsTopFoldersAndMountPointsAreKept)
{
    ASSERT_TRUE(tree_.SetDesktopRoot());
    ExpectBoth(tree_.FindMyComputerItem(false), false, "/");
    for (const char* top : {"/usr", "/tmp"}) {
        // A top folder that is not in the tree is passed over without failing.
        if (QTreeWidgetItem* item = tree_.FindPathItem(QString::fromLatin1(top)))
            ExpectBoth(item, false, top);
    }
    // A mount point below the top folders, such as /dev/shm or /sys/fs/cgroup.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString mount = volume.rootPath();
        // Two slashes mean at least one level below the top: /dev/shm has two, /usr has one.
        // Mounts on single files and paths that run through a link are left out.
        if (mount.count('/') < 2 || !QFileInfo(mount).isDir() || QFileInfo(mount).canonicalFilePath() != mount)
            continue;
        QTreeWidgetItem* item = tree_.SetRootFolder(mount);
        ASSERT_NE(item, nullptr) << mount.toStdString();
        ExpectBoth(item, false, mount.toStdString());
        // One mount point is enough; the skip below is reached only when none qualified.
        return;
    }
    GTEST_SKIP() << "no mount point below the top folders here";
}

TEST_F(JobFolderTreePermission, AFolderInAReadOnlyParentIsKept)
{
    // Root may write in a read-only folder, so the refusal could not be seen.
    SKIP_WHEN_ROOT();
    QTreeWidgetItem* child = Item("home/ReadOnly/Child");
    ASSERT_NE(child, nullptr);
    // The rights go from the parent, not from Child, since renaming or deleting an entry writes to
    // the folder that holds it.
    testfiles::WriteRightsTaken readOnly({disk_.At("home/ReadOnly")}, false);
    ExpectBoth(child, false, "read-only parent");
}

}  // namespace
