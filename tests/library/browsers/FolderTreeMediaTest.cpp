/*
 * Checks how the desktop folder trees show mounted volumes under the computer's item, and how they
 * follow volumes that come and go. The fixture puts a lambda over volumes_ in place of the real
 * source, so a test mounts or unmounts by editing that vector and then calling MountsChanged. Item
 * pointers are compared on purpose: a refresh or a mount must keep the items that are still valid,
 * not build equal ones.
 */
#include "library/browsers/CFLFolderTreeCtrl.h"
#include "library/browsers/CFLJobFolderTreeCtrl.h"

#include "platform/system/MountWatcher.h"

#include "support/TempTree.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Mounted media of the test's own: folders in a temporary tree that the
// desktop trees take for volumes, in a home of the test's own.
class FolderTreeMedia : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedHome_ = qgetenv("HOME");
        disk_.Folder("home");
        disk_.Folder("media/USB/Fotos/2024");
        disk_.Folder("media/Kaart/DCIM");
        disk_.Folder("media/Backup.JOB");
        qputenv("HOME", QByteArray::fromStdString(disk_.At("home")));
        volumes_ = {{disk_.QAt("media/USB"), QStringLiteral("MIJN USB")}};
        // The lambda reads volumes_ at each call, so later edits reach a tree that already exists.
        CFLFolderTreeCtrl::SetVolumeSource([this] { return volumes_; });
    }
    void TearDown() override
    {
        // The source is static and its lambda holds this fixture's address, so it must be cleared
        // before the fixture is destroyed.
        CFLFolderTreeCtrl::SetVolumeSource({});
        qputenv("HOME", savedHome_);
    }

    // What the kernel's mount table would have told: the tree's watcher reads
    // the volumes again.
    static void MountsChanged(CFLFolderTreeCtrl& tree)
    {
        auto* watcher = tree.findChild<platform::MountWatcher*>();
        ASSERT_NE(watcher, nullptr);
        watcher->Check();
    }

    TempTree disk_;
    QByteArray savedHome_;
    std::vector<platform::MountedVolume> volumes_;
};

TEST_F(FolderTreeMedia, MountedMediaAreTheComputersFirstChildrenAndAreFound)
{
    CFLFolderTreeCtrl tree;
    ASSERT_TRUE(tree.SetDesktopRoot());
    QTreeWidgetItem* computer = tree.FindMyComputerItem(true);
    ASSERT_NE(computer, nullptr);
    // More than one child is needed, because child(1) is read below.
    ASSERT_GT(computer->childCount(), 1);
    QTreeWidgetItem* usb = computer->child(0);
    EXPECT_EQ(usb->text(0), QStringLiteral("MIJN USB"));
    EXPECT_EQ(CFLFolderTreeCtrl::ItemPath(usb), disk_.QAt("media/USB"));
    EXPECT_NE(CFLFolderTreeCtrl::ItemPath(computer->child(1)), disk_.QAt("media/USB")) << "then the folders of /";

    EXPECT_EQ(tree.FindDriveItem(disk_.QAt("media/USB"), false), usb);
    EXPECT_EQ(tree.FindDriveItem(disk_.QAt("media/USB/"), false), usb);
    // The root path belongs to the computer's item itself, not to a child of it.
    EXPECT_EQ(tree.FindDriveItem(QStringLiteral("/"), false), computer);
    EXPECT_EQ(tree.FindDriveItem(disk_.QAt("media/Kaart"), false), nullptr) << "not mounted";
    EXPECT_EQ(tree.FindDriveItem(disk_.QAt("media/USB/Fotos"), false), nullptr) << "a folder is no volume";

    // A path on the volume is reached through the volume's item.
    QTreeWidgetItem* year = tree.FindPathItem(disk_.QAt("media/USB/Fotos/2024/"));
    ASSERT_NE(year, nullptr);
    // Two steps up from 2024, over Fotos, lies the volume.
    EXPECT_EQ(year->parent()->parent(), usb);
    EXPECT_EQ(tree.FindPathItem(disk_.QAt("media/USB")), usb);

    QTest::keyClick(&tree, Qt::Key_F5);
    EXPECT_EQ(computer->child(0), usb) << "F5 keeps the volume first and its item";
    EXPECT_EQ(tree.FindPathItem(disk_.QAt("media/USB/Fotos/2024")), year);

    // A folder root has no computer and no media.
    ASSERT_NE(tree.SetRootFolder(disk_.QAt("home")), nullptr);
    EXPECT_EQ(tree.FindDriveItem(disk_.QAt("media/USB"), false), nullptr);
}

TEST_F(FolderTreeMedia, TheJobTreeHidesAVolumeNamedLikeAStoredJob)
{
    // Added before the tree takes its desktop root, so the volume is there from the first reading.
    volumes_.push_back({disk_.QAt("media/Backup.JOB"), QStringLiteral("Backup.JOB")});
    CFLJobFolderTreeCtrl tree;
    ASSERT_TRUE(tree.SetDesktopRoot());
    // The ordinary volume is still found, so the missing one below is due to its name and not to
    // an empty list.
    EXPECT_NE(tree.FindDriveItem(disk_.QAt("media/USB"), false), nullptr);
    EXPECT_EQ(tree.FindDriveItem(disk_.QAt("media/Backup.JOB"), false), nullptr);
}

TEST_F(FolderTreeMedia, MountingAndUnmountingChangeTheVolumeItems)
{
    CFLFolderTreeCtrl tree;
    ASSERT_TRUE(tree.SetDesktopRoot());
    QTreeWidgetItem* computer = tree.FindMyComputerItem(true);
    QTreeWidgetItem* usb = tree.FindDriveItem(disk_.QAt("media/USB"), false);
    ASSERT_NE(usb, nullptr);

    volumes_.push_back({disk_.QAt("media/Kaart"), QStringLiteral("Kaart")});
    MountsChanged(tree);
    // The wait runs the event loop, so the test also holds when the tree applies the change after
    // Check has returned.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree.FindDriveItem(disk_.QAt("media/Kaart"), false) != nullptr; }));
    EXPECT_EQ(computer->child(0), usb);
    EXPECT_EQ(computer->child(1)->text(0), QStringLiteral("Kaart"));

    // The selected folder goes with its volume: the computer takes the
    // selection, with one notice.
    QTreeWidgetItem* year = tree.SelectPath(disk_.QAt("media/USB/Fotos/2024"));
    ASSERT_NE(year, nullptr);
    tree.SelectFolderItem(year);
    // Created after the selection is made, so the spy counts only what the unmount causes.
    QSignalSpy notices(&tree, &CFLFolderTreeCtrl::FL_FolderTreeCtrlMsg);
    // The USB volume is the first entry; Kaart stays behind and moves up to child 0.
    volumes_.erase(volumes_.begin());
    MountsChanged(tree);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.count() > 0; }));
    EXPECT_EQ(notices.count(), 1);
    EXPECT_EQ(tree.FindDriveItem(disk_.QAt("media/USB"), false), nullptr);
    EXPECT_EQ(computer->child(0)->text(0), QStringLiteral("Kaart"));
    EXPECT_EQ(tree.selectedItems().value(0), computer);
}

}  // namespace
