/*
 * Works the CD loading image page the way a user would and checks its path box, preview and
 * messages, then the option for burning originals and the start folder of the file dialog. The
 * fixture replaces the file dialog with a chooser that records the request and returns answer_, so
 * a test sets answer_ before it browses. Controls are found by object name, and the box is filled
 * with key events. Shown messages are kept in a list, which lets a test tell a silent failure from
 * a reported one.
 */
#include "output/dialogs/cd/CFLPgCdCustomLoadingImage.h"

#include "output/dialogs/cd/CFLPgCdOption.h"
#include "support/TempTree.h"
#include "support/UserServiceDoubles.h"
#include "widgets/CFLThumbnailButton.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int kMsgPathTooLong = 20005;
constexpr int kMsgPathMissing = 20010;
constexpr int kMsgInvalidPath = 20076;

class CFLPgCdCustomLoadingImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        page_.SetFileChooser([this](QWidget*, const CdFileRequest& request) {
            requests_.push_back(request);
            // Read when the chooser runs, not when it is set, so a test may change the answer
            // between two browses.
            return answer_;
        });
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        // A real JPEG is needed, because the tests expect the preview to show a picture for this
        // path.
        ASSERT_TRUE(picture.save(tree_.QAt("photo.jpg"), "JPEG"));
    }
    QLineEdit* Path() const { return page_.findChild<QLineEdit*>(QStringLiteral("1107")); }
    QPushButton* Browse() const { return page_.findChild<QPushButton*>(QStringLiteral("1108")); }
    QRadioButton* Radio(const char* id) const { return page_.findChild<QRadioButton*>(QString::fromLatin1(id)); }
    CFLThumbnailButton* Preview() const { return page_.findChild<CFLThumbnailButton*>(QStringLiteral("1304")); }
    // The box is disabled until OnUseImageFile, and a disabled box takes no keys, so call that
    // first. Clearing comes first because keyClicks inserts at the cursor and would otherwise add
    // to the old text.
    void Type(const QString& text) const
    {
        Path()->clear();
        QTest::keyClicks(Path(), text);
    }

    TempTree tree_;
    fltest::RecordedMessages messages_;
    CFLPgCdCustomLoadingImage page_;
    // Empty stands for a cancelled file dialog.
    QString answer_;
    std::vector<CdFileRequest> requests_;
};

TEST_F(CFLPgCdCustomLoadingImageTest, AFreshPageHasNoPictureChosen)
{
    EXPECT_TRUE(Radio("1105")->isChecked());
    EXPECT_EQ(page_.IsCustomImage(), 0);
    EXPECT_FALSE(Path()->isEnabled());
    EXPECT_FALSE(Browse()->isEnabled());
    EXPECT_TRUE(Preview()->IsEmpty());
    // Without a custom image there is no path to check, so validation succeeds and the path is
    // empty.
    EXPECT_TRUE(page_.ValidatePath());
    EXPECT_TRUE(page_.GetImagePath().isEmpty());
}

TEST_F(CFLPgCdCustomLoadingImageTest, AnEmptyBoxFailsWithoutAMessage)
{
    page_.OnUseImageFile();
    EXPECT_EQ(page_.IsCustomImage(), 1);
    EXPECT_TRUE(Path()->isEnabled());
    EXPECT_TRUE(Browse()->isEnabled());
    // The return value is the only sign of this failure, so a caller that needs the user to know
    // must act on it.
    EXPECT_FALSE(page_.ValidatePath());
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_TRUE(Preview()->IsEmpty());
}

TEST_F(CFLPgCdCustomLoadingImageTest, TypingAPathShowsItsPictureOnlyWhileTheFileIsThere)
{
    page_.OnUseImageFile();
    Type(tree_.QAt("photo.jpg"));
    EXPECT_FALSE(Preview()->IsEmpty());
    EXPECT_EQ(page_.GetImagePath(), tree_.QAt("photo.jpg"));
    EXPECT_TRUE(page_.ValidatePath());
    Type(tree_.QAt("gone.jpg"));
    EXPECT_TRUE(Preview()->IsEmpty());
    // The box still holds the typed text here; GetImagePath gives a path only while its file
    // exists.
    EXPECT_TRUE(page_.GetImagePath().isEmpty());
    EXPECT_TRUE(messages_.shown.empty()) << "typing never shows a message";
}

TEST_F(CFLPgCdCustomLoadingImageTest, EachBrokenRuleGivesItsMessageAndSelectsTheText)
{
    // The last case is a folder that exists, yet it counts as missing, because the path must name
    // a file.
    const struct {
        QString typed;
        int message;
    } cases[] = {
        {QStringLiteral("relative/photo.jpg"), kMsgInvalidPath},
        {tree_.QAt("gone.jpg"), kMsgPathMissing},
        {QString::fromStdString(tree_.Root()), kMsgPathMissing},
    };
    page_.show();
    page_.OnUseImageFile();
    for (const auto& one : cases) {
        Type(one.typed);
        // Takes the focus off the box, so the last check of the loop proves that ValidatePath
        // moved it back.
        Radio("1106")->setFocus();
        messages_.shown.clear();
        EXPECT_FALSE(page_.ValidatePath()) << one.typed.toStdString();
        EXPECT_EQ(messages_.shown.size(), 1u);
        EXPECT_TRUE(messages_.Showed(one.message)) << one.typed.toStdString();
        EXPECT_EQ(Path()->selectedText(), one.typed);
        // The page's own focusWidget() names the child that last got the focus, so this check
        // doesn't need an active window.
        EXPECT_EQ(page_.focusWidget(), Path());
    }
}

TEST_F(CFLPgCdCustomLoadingImageTest, TheBoxTakesTwoHundredCharactersAndALongerBrowsedPathIsRefused)
{
    page_.OnUseImageFile();
    // One slash and 210 letters make 211 characters, of which the box keeps the slash and 199
    // letters.
    const QString typed = QLatin1Char('/') + QString(210, u'a');
    Type(typed);
    EXPECT_EQ(Path()->text(), typed.left(200));

    Type(tree_.QAt("photo.jpg"));
    // The parts add up to 1 + 150 + 1 + 64 = 216 characters, over the 200 the box takes. The path
    // is split in two so that neither name is too long by itself.
    answer_ = QLatin1Char('/') + QString(150, u'b') + QLatin1Char('/') + QString(60, u'c') + QStringLiteral(".jpg");
    page_.OnBrowse();
    EXPECT_TRUE(messages_.Showed(kMsgPathTooLong));
    EXPECT_EQ(Path()->text(), tree_.QAt("photo.jpg")) << "the box keeps what it held";
    EXPECT_TRUE(Preview()->IsEmpty());
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_EQ(requests_[0].start, tree_.QAt("photo.jpg")) << "the browse starts at the box's file";
    EXPECT_TRUE(requests_[0].nameFilters.join(u' ').contains(QStringLiteral("*.JPEG")));
}

TEST_F(CFLPgCdCustomLoadingImageTest, ABrowsedFileFillsTheBoxAndNoneKeepsIt)
{
    page_.OnUseImageFile();
    answer_ = tree_.QAt("photo.jpg");
    page_.OnBrowse();
    EXPECT_EQ(Path()->text(), answer_);
    EXPECT_FALSE(Preview()->IsEmpty());
    EXPECT_TRUE(messages_.shown.empty());

    page_.OnNone();
    EXPECT_EQ(page_.IsCustomImage(), 0);
    EXPECT_EQ(Path()->text(), answer_) << "\"Geen\" keeps the text";
    EXPECT_FALSE(Path()->isEnabled());
    EXPECT_TRUE(Preview()->IsEmpty());
    EXPECT_TRUE(page_.GetImagePath().isEmpty());

    // The file goes while the box is disabled, so only a new look at the disk can find it missing.
    ASSERT_TRUE(QFile::remove(answer_));
    page_.OnUseImageFile();
    EXPECT_TRUE(messages_.Showed(kMsgPathMissing)) << "choosing the file again checks it again";
    EXPECT_TRUE(Preview()->IsEmpty());

    answer_.clear();
    page_.OnBrowse();
    EXPECT_EQ(Path()->text(), tree_.QAt("photo.jpg")) << "a cancelled browse changes nothing";
}

TEST(CFLPgCdOptionTest, AFreshPageBurnsNoOriginalsAndTheClicksSetTheFlag)
{
    CFLPgCdOption page;
    auto* none = page.findChild<QRadioButton*>(QStringLiteral("1341"));
    auto* burn = page.findChild<QRadioButton*>(QStringLiteral("1340"));
    EXPECT_TRUE(none->isChecked());
    EXPECT_EQ(none->text(), QStringLiteral("Geen originele foto's op de cd branden."));
    EXPECT_FALSE(burn->isChecked());
    EXPECT_EQ(page.BurnOriginals(), 0);
    burn->click();
    EXPECT_EQ(page.BurnOriginals(), 1);
    none->click();
    EXPECT_EQ(page.BurnOriginals(), 0);
}

TEST(CdFileChooserTest, TheDialogStartsInTheFoldersOfTheStartPath)
{
    TempTree tree;
    tree.File("music/song.mp3");
    // In the third case neither "gone" nor "deeper.mp3" exists, so the start climbs to "music",
    // the nearest folder that does, and the file name is dropped. A relative or empty path gives
    // neither folder nor file.
    const struct {
        QString start;
        QString folder;
        QString file;
    } cases[] = {
        {tree.QAt("music/song.mp3"), tree.QAt("music"), QStringLiteral("song.mp3")},
        {tree.QAt("music"), tree.QAt("music"), QString()},
        {tree.QAt("music/gone/deeper.mp3"), tree.QAt("music"), QString()},
        {QStringLiteral("relative/song.mp3"), QString(), QString()},
        {QString(), QString(), QString()},
    };
    for (const auto& one : cases) {
        // Declared inside the loop so that each case starts from empty strings and can't pass on
        // the result of the one before.
        QString folder;
        QString file;
        CdFileDialogStart(one.start, &folder, &file);
        EXPECT_EQ(folder, one.folder) << one.start.toStdString();
        EXPECT_EQ(file, one.file) << one.start.toStdString();
    }
}

}  // namespace
