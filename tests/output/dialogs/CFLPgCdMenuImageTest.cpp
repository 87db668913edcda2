/*
 * Runs the CD menu skin page over two folders of a temporary tree and checks its list, preview,
 * removing and adding against what is then on disk. A test lays out its skins first and then calls
 * Page(), which makes the installed folder read-only, notes its contents and builds the page.
 * Chooser and question answers have to be set before the call that uses them. Tests that could
 * touch the installed skins end by comparing that folder with the noted contents.
 */
#include "output/dialogs/cd/CFLPgCdMenuImage.h"

#include "common/UserQuestions.h"
#include "support/PermissionTests.h"
#include "support/TempTree.h"
#include "support/UserServiceDoubles.h"
#include "widgets/CFLThumbnailButton.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kAskRemoveSkin = 198;
constexpr int kAskReplace = 20043;
constexpr int kMsgNotASkin = 61780;

// Skins installed in one folder, which the page must leave alone, and the
// user's own in another.
class CFLPgCdMenuImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Skin("installed/Standard", "standard");
        Skin("installed/Zee", "zee");
        // A folder with a picture but no skin file, which must not show up in the list.
        tree_.File("installed/NoSkin/Thumbnail.jpg");
    }

    // A skin folder with its skin file and, when asked, its picture.
    void Skin(const std::string& folder, const char* text, bool picture = true) const
    {
        tree_.Folder(folder);
        QFile file(tree_.QAt(folder + "/MENUSKIN.CST"));
        // A failed ASSERT leaves only this helper; the calling test records the failure and goes
        // on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The text marks whose copy this is, so a test can read it back after a replacement.
        file.write(text);
        if (picture)
            tree_.File(folder + "/Thumbnail.jpg");
    }
    // The page, with the installed folder read-only while it lives.
    CFLPgCdMenuImage& Page()
    {
        // Rights are taken before the page exists, so its constructor is covered too. Installed
        // skins a test needs must therefore be in place before Page() is called.
        rights_ = std::make_unique<testfiles::WriteRightsTaken>(
            std::vector<std::filesystem::path>{tree_.At("installed")}, true);
        installedBefore_ = Listing("installed");
        page_ = std::make_unique<CFLPgCdMenuImage>(tree_.QAt("installed"), tree_.QAt("user"));
        page_->SetFileChooser([this](QWidget*, const CdFileRequest& request) {
            requests_.push_back(request);
            return answer_;
        });
        return *page_;
    }
    QListWidget* List() const { return page_->findChild<QListWidget*>(QStringLiteral("1339")); }
    QPushButton* Remove() const { return page_->findChild<QPushButton*>(QStringLiteral("222")); }
    CFLThumbnailButton* Preview() const { return page_->findChild<CFLThumbnailButton*>(QStringLiteral("1304")); }
    QStringList Names() const
    {
        QStringList names;
        for (int i = 0; i < List()->count(); ++i)
            names << List()->item(i)->text();
        return names;
    }
    // An empty string means that no row is current.
    QString Selected() const { return List()->currentItem() ? List()->currentItem()->text() : QString(); }
    // Every path below the folder, relative, sorted.
    QStringList Listing(const std::string& folder) const
    {
        QStringList paths;
        // Hidden entries are included, so a leftover dot file from a copy or removal would also
        // break a comparison. A folder that doesn't exist gives an empty list.
        QDirIterator it(tree_.QAt(folder), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            paths << QDir(tree_.QAt(folder)).relativeFilePath(it.next());
        // The iterator promises no order, and the lists are compared item by item.
        paths.sort();
        return paths;
    }
    // Uses page_ directly, so the page must have been built first.
    void AddFrom(const std::string& file)
    {
        answer_ = tree_.QAt(file);
        page_->OnAddSkin();
    }
    void ExpectInstalledUnchanged() const { EXPECT_EQ(Listing("installed"), installedBefore_); }

    TempTree tree_;
    fltest::RecordedMessages messages_;
    fltest::ScriptedQuestions questions_;
    QString answer_;
    std::vector<CdFileRequest> requests_;
    // Declared after tree_ and before page_, so at the end the page goes first, then the read-only
    // state, and the tree last.
    std::unique_ptr<testfiles::WriteRightsTaken> rights_;
    QStringList installedBefore_;
    std::unique_ptr<CFLPgCdMenuImage> page_;
};

TEST_F(CFLPgCdMenuImageTest, SkinsOfBothFoldersAreListedByNameAUserSkinHidingTheInstalledOne)
{
    // Differs from the installed "Zee" only in case. The two count as one skin, and the list shows
    // the user's spelling.
    Skin("user/zee", "mine");
    Skin("user/Alpha", "alpha", false);
    tree_.Folder("user/Empty");

    CFLPgCdMenuImage& page = Page();
    EXPECT_EQ(Names(), (QStringList{"Alpha", "Standard", "zee"})) << "sorted in any case; no folder without a skin file";
    EXPECT_EQ(Selected(), QStringLiteral("Alpha"));
    EXPECT_EQ(page.GetSelectedSkinFile(), tree_.QAt("user/Alpha/MENUSKIN.CST"));
    EXPECT_TRUE(Remove()->isEnabled()) << "a user skin";
    // Alpha was made without a picture of its own, so the preview has to show something in its
    // place.
    EXPECT_FALSE(Preview()->IsEmpty());
    EXPECT_EQ(page.GetSkinFolder(), tree_.QAt("user"));

    // Rows follow the sorted names: Alpha is 0, Standard 1 and zee 2.
    List()->setCurrentRow(1);
    EXPECT_EQ(page.GetSelectedSkinFile(), tree_.QAt("installed/Standard/MENUSKIN.CST"));
    EXPECT_FALSE(Remove()->isEnabled()) << "an installed skin";
    // Called directly although the button is disabled: the method itself must turn down an
    // installed skin before it asks anything.
    page.OnRemoveSkin();
    EXPECT_TRUE(questions_.asked.empty());
    List()->setCurrentRow(2);
    EXPECT_EQ(page.GetSelectedSkinFile(), tree_.QAt("user/zee/MENUSKIN.CST"));
    page.SelectSkinByName(QStringLiteral("STANDARD"));
    EXPECT_EQ(Selected(), QStringLiteral("Standard"));
    // An unknown name leaves the selection where it was.
    page.SelectSkinByName(QStringLiteral("Other"));
    EXPECT_EQ(Selected(), QStringLiteral("Standard"));
    ExpectInstalledUnchanged();
}

TEST_F(CFLPgCdMenuImageTest, NoSkinsGiveNoPreviewAndNoSkinFile)
{
    // Neither folder exists here. The page is built without Page(), which would set up the
    // installed folder and a chooser that this test doesn't use.
    page_ = std::make_unique<CFLPgCdMenuImage>(tree_.QAt("nothing"), tree_.QAt("user"));
    EXPECT_EQ(List()->count(), 0);
    EXPECT_TRUE(page_->GetSelectedSkinFile().isEmpty());
    // False tells the caller that there was no skin to preview.
    EXPECT_FALSE(page_->UpdatePreview());
    EXPECT_TRUE(Preview()->IsEmpty());
    EXPECT_FALSE(Remove()->isEnabled());
    page_->OnRemoveSkin();
    EXPECT_TRUE(questions_.asked.empty());
}

TEST_F(CFLPgCdMenuImageTest, RemovingAsksThenDeletesOnlyTheUserSkinAndSelectsTheNeighbour)
{
    // This one hides the installed Standard, while Zz exists only for the user. The two cases
    // differ after removal: Zz leaves the list, Standard stays in it.
    Skin("user/Standard", "mine");
    Skin("user/Zz", "last");
    CFLPgCdMenuImage& page = Page();
    ASSERT_EQ(Names(), (QStringList{"Standard", "Zee", "Zz"}));

    List()->setCurrentRow(2);
    questions_.answers = {UserQuestions::kNo};
    page.OnRemoveSkin();
    EXPECT_EQ(List()->count(), 3) << "No keeps it";
    EXPECT_TRUE(QFileInfo::exists(tree_.QAt("user/Zz")));

    questions_.answers = {UserQuestions::kYes};
    page.OnRemoveSkin();
    // The list of questions isn't cleared in between, so it holds the one answered No as well as
    // the one answered Yes.
    EXPECT_EQ(questions_.asked, (std::vector<int>{kAskRemoveSkin, kAskRemoveSkin}));
    EXPECT_FALSE(QFileInfo::exists(tree_.QAt("user/Zz")));
    EXPECT_EQ(Names(), (QStringList{"Standard", "Zee"}));
    EXPECT_EQ(Selected(), QStringLiteral("Zee")) << "the one before the removed last";
    EXPECT_FALSE(Remove()->isEnabled());

    // Removing the user's Standard shows the installed one again.
    List()->setCurrentRow(0);
    EXPECT_TRUE(Remove()->isEnabled());
    questions_.answers = {UserQuestions::kYes};
    page.OnRemoveSkin();
    EXPECT_EQ(Names(), (QStringList{"Standard", "Zee"}));
    EXPECT_EQ(page.GetSelectedSkinFile(), tree_.QAt("installed/Standard/MENUSKIN.CST"));
    EXPECT_FALSE(Remove()->isEnabled()) << "no user skin is left";
    // Both user skins are gone by now, so anything still listed would be a remnant of a removed
    // folder.
    EXPECT_TRUE(Listing("user").isEmpty());
    ExpectInstalledUnchanged();
}

TEST_F(CFLPgCdMenuImageTest, RemovingALinkedSkinRemovesTheLinkNotWhatItPointsTo)
{
    Skin("elsewhere/Linked", "linked");
    tree_.File("elsewhere/Linked/precious.txt");
    tree_.Folder("user");
    // Makes a symbolic link in the user folder, which the page lists like a real skin folder.
    ASSERT_TRUE(QFile::link(tree_.QAt("elsewhere/Linked"), tree_.QAt("user/Linked")));
    CFLPgCdMenuImage& page = Page();
    // Linked sorts before Standard and Zee, so it is selected from the start.
    ASSERT_EQ(Selected(), QStringLiteral("Linked"));

    questions_.answers = {UserQuestions::kYes};
    page.OnRemoveSkin();
    // Asks about the entry itself, since exists() follows a link and would also be false for one
    // whose target is gone.
    EXPECT_FALSE(QFileInfo(tree_.QAt("user/Linked")).isSymLink());
    // A recursive delete that went through the link would have taken this file.
    EXPECT_TRUE(QFileInfo::exists(tree_.QAt("elsewhere/Linked/precious.txt")));
    EXPECT_EQ(Names(), (QStringList{"Standard", "Zee"}));
}

TEST_F(CFLPgCdMenuImageTest, AddingCopiesOnlyTheSkinFileAndPictureAndSelectsTheNewSkin)
{
    Skin("downloads/Aqua", "aqua");
    // This file, the subfolder and the text file next to the skin folder are there to be left
    // behind.
    tree_.File("downloads/Aqua/holiday.mov");
    tree_.File("downloads/Aqua/Sub/deep.jpg");
    tree_.File("downloads/other.txt");
    CFLPgCdMenuImage& page = Page();
    // Standard, an installed skin, is selected at first, so the button found enabled later shows
    // that the selection moved to a user skin.
    ASSERT_FALSE(Remove()->isEnabled());

    AddFrom("downloads/Aqua/MENUSKIN.CST");
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_EQ(requests_[0].start, tree_.QAt("installed")) << "no user folder yet";
    EXPECT_TRUE(requests_[0].nameFilters.join(u' ').contains(QStringLiteral("*.cst")));
    // The whole listing is compared, so one extra copied file is enough to fail.
    EXPECT_EQ(Listing("user"), (QStringList{"Aqua", "Aqua/MENUSKIN.CST", "Aqua/Thumbnail.jpg"}));
    EXPECT_EQ(Names(), (QStringList{"Aqua", "Standard", "Zee"}));
    EXPECT_EQ(Selected(), QStringLiteral("Aqua")) << "the new skin, though it sorts first";
    EXPECT_EQ(page.GetSelectedSkinFile(), tree_.QAt("user/Aqua/MENUSKIN.CST"));
    EXPECT_TRUE(Remove()->isEnabled());
    EXPECT_TRUE(messages_.shown.empty());
    ExpectInstalledUnchanged();

    // A skin file in another letter case is taken under the standard names.
    Skin("downloads/Mist", "mist", false);
    ASSERT_TRUE(QFile::rename(tree_.QAt("downloads/Mist/MENUSKIN.CST"), tree_.QAt("downloads/Mist/menuskin.cst")));
    // The picture's name differs in case too and must arrive as Thumbnail.jpg.
    tree_.File("downloads/Mist/thumbnail.JPG");
    AddFrom("downloads/Mist/menuskin.cst");
    // The first add created the user folder, so the chooser now starts there and no longer in the
    // installed one.
    EXPECT_EQ(requests_.back().start, tree_.QAt("user"));
    EXPECT_TRUE(QFileInfo(tree_.QAt("user/Mist/MENUSKIN.CST")).isFile());
    EXPECT_TRUE(QFileInfo(tree_.QAt("user/Mist/Thumbnail.jpg")).isFile());
    EXPECT_EQ(Selected(), QStringLiteral("Mist"));
}

TEST_F(CFLPgCdMenuImageTest, WhatNamesNoSkinFolderIsRefusedAndNothingIsCopied)
{
    tree_.File("downloads/Skin.cst");
    tree_.File("downloads/Big/README");
    Skin("downloads/Big", "big");
    // Leaves a folder with a picture and a .CST file, but none called MENUSKIN.CST.
    ASSERT_TRUE(QFile::rename(tree_.QAt("downloads/Big/MENUSKIN.CST"), tree_.QAt("downloads/Big/OTHER.CST")));
    CFLPgCdMenuImage& page = Page();

    // The three fail in different ways: a skin file of another name outside any skin folder, one
    // of another name inside a folder, and the right name in a folder that doesn't exist.
    for (const char* file : {"downloads/Skin.cst", "downloads/Big/OTHER.CST", "downloads/Missing/MENUSKIN.CST"}) {
        // Cleared so that each file has to raise the message itself.
        messages_.shown.clear();
        AddFrom(file);
        EXPECT_TRUE(messages_.Showed(kMsgNotASkin)) << file;
    }
    answer_.clear();
    page.OnAddSkin();
    // Not even the empty user folder may appear, so it must not be created before the chosen file
    // has been accepted.
    EXPECT_FALSE(QFileInfo::exists(tree_.QAt("user")));
    EXPECT_EQ(Names(), (QStringList{"Standard", "Zee"}));
}

TEST_F(CFLPgCdMenuImageTest, ANameClashReplacesTheUserSkinOnlyAfterOk)
{
    Skin("user/Aqua", "old");
    // Made without a picture while the old one has one, so a copy merged over the old folder would
    // leave Thumbnail.jpg behind and be noticed.
    Skin("downloads/Aqua", "new", false);
    CFLPgCdMenuImage& page = Page();
    // Aqua would be selected at first; moving away lets the test see that Cancel leaves the
    // selection alone.
    page.SelectSkinByName(QStringLiteral("Zee"));

    questions_.answers = {UserQuestions::kCancel};
    AddFrom("downloads/Aqua/MENUSKIN.CST");
    EXPECT_EQ(Listing("user"), (QStringList{"Aqua", "Aqua/MENUSKIN.CST", "Aqua/Thumbnail.jpg"}));
    EXPECT_EQ(Selected(), QStringLiteral("Zee"));

    questions_.answers = {UserQuestions::kOk};
    AddFrom("downloads/Aqua/MENUSKIN.CST");
    EXPECT_EQ(questions_.asked, (std::vector<int>{kAskReplace, kAskReplace}));
    EXPECT_EQ(Listing("user"), (QStringList{"Aqua", "Aqua/MENUSKIN.CST"})) << "the new skin whole, the old gone";
    // The listing shows only names, so the content is read to tell the new skin file from the old
    // one.
    QFile skin(tree_.QAt("user/Aqua/MENUSKIN.CST"));
    ASSERT_TRUE(skin.open(QIODevice::ReadOnly));
    EXPECT_EQ(skin.readAll(), QByteArray("new"));
    EXPECT_EQ(Selected(), QStringLiteral("Aqua"));

    // Choosing the user's own skin again adds nothing and asks nothing.
    AddFrom("user/Aqua/MENUSKIN.CST");
    EXPECT_EQ(questions_.asked.size(), 2u);
    EXPECT_EQ(Selected(), QStringLiteral("Aqua"));
    ExpectInstalledUnchanged();
}

}  // namespace
