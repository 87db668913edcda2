/*
 * Checks the add-pages and change-background dialogs as a user meets them: the page counts
 * offered, when OK is enabled, what refuses an accept, and the background handed back. Each test
 * builds a dialog without showing it, sets its child widgets by object name, then reads the
 * enabled state, the outcome of PressOk or the getters. An image is judged at two points: an
 * unreadable one already keeps OK disabled, while an overlong path is refused only on accept.
 */
#include "PaperDialogFixture.h"

#include "dialogs/CFLDlgAddPages.h"
#include "dialogs/CFLDlgChangeBackground.h"
#include "model/records/BgInfo.h"
#include "model/records/JobPaperInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Sizes are in hundredths of a millimetre, so 210 x 297 mm becomes 21000 x 29700. A view style
// other than the single page gets 42000, two A4 pages side by side.
JobPaperInfo A4(int viewStyle = kViewSinglePage)
{
    JobPaperInfo paper;
    paper.width = viewStyle == kViewSinglePage ? 21000 : 42000;
    paper.height = 29700;
    paper.viewStyle = viewStyle;
    return paper;
}

class PageDialogsTest : public PaperDialogFixture {
protected:
    static QPushButton* Ok(const QDialog& dialog)
    {
        for (auto* button : dialog.findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("OK"))
                return button;
        ADD_FAILURE() << "no OK button";
        return nullptr;
    }
    // Tells whether the dialog let itself be accepted. The result is set to Rejected first, so an
    // accept() that refuses leaves that value behind; without the reset, a second press on the
    // same dialog could report the outcome of the first.
    static bool PressOk(QDialog& dialog)
    {
        dialog.setResult(QDialog::Rejected);
        dialog.accept();
        return dialog.result() == QDialog::Accepted;
    }
    static void ChooseImage(QDialog& dialog, const QString& path)
    {
        Child<QCheckBox>(dialog, "backgroundCheck")->setChecked(true);
        Child<QRadioButton>(dialog, "imageRadio")->setChecked(true);
        Child<QLineEdit>(dialog, "imagePath")->setText(path);
    }
    static QStringList Offered(const CFLDlgAddPages& dialog)
    {
        QStringList entries;
        auto* box = Child<QComboBox>(dialog, "pageCountCombo");
        for (int i = 0; i < box->count(); ++i)
            entries << box->itemText(i);
        return entries;
    }
    // The format is named outright, so the content is JPEG whatever ending `name` has.
    std::string Picture(const std::string& name) const
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(tree_.QAt(name), "JPEG"));
        return tree_.At(name);
    }
};

TEST_F(PageDialogsTest, TheCountsOfferedKeepTheJobWithinItsPaper)
{
    const JobPaperInfo single = A4();
    // With 28 the dialog may offer 2 more, which puts the limit at 30; with 30 the list is empty,
    // the count is 0 and OK is off.
    CFLDlgAddPages nearlyFull(nullptr, &single, 28);
    EXPECT_EQ(Offered(nearlyFull), (QStringList{"1", "2"}));
    EXPECT_EQ(nearlyFull.GetPageCount(), 1);
    EXPECT_TRUE(Ok(nearlyFull)->isEnabled());

    CFLDlgAddPages full(nullptr, &single, 30);
    EXPECT_TRUE(Offered(full).isEmpty());
    EXPECT_EQ(full.GetPageCount(), 0);
    EXPECT_FALSE(Ok(full)->isEnabled());

    const JobPaperInfo spread = A4(kViewDoublePage);
    CFLDlgAddPages spreads(nullptr, &spread, 10);
    EXPECT_EQ(Offered(spreads), (QStringList{"2", "4", "6", "8", "10"}));
    auto* box = Child<QComboBox>(spreads, "pageCountCombo");
    for (int i = 0; i < box->count(); ++i) {
        // The entries count pages but GetPageCount counts spreads: "10" at index 4 gives 5.
        box->setCurrentIndex(i);
        EXPECT_EQ(spreads.GetPageCount(), i + 1);
    }

    CFLDlgAddPages noPaper(nullptr, nullptr, 1);
    EXPECT_FALSE(Ok(noPaper)->isEnabled());
}

TEST_F(PageDialogsTest, AnImageThatCannotBeReadKeepsOkDisabled)
{
    const JobPaperInfo paper = A4();
    tree_.File("notes.txt");
    struct Row {
        const char* name;
        std::string path;
        bool ok;
    };
    const Row rows[] = {
        {"missing", tree_.At("missing.jpg"), false},
        {"unsupported", tree_.At("notes.txt"), false},
        {"picture", Picture("red.jpg"), true},
    };
    for (const Row& row : rows) {
        // A new dialog for each row, so that the OK state of the row before cannot pass for this
        // one's.
        CFLDlgAddPages dialog(nullptr, &paper, 1);
        ChooseImage(dialog, QString::fromStdString(row.path));
        EXPECT_EQ(Ok(dialog)->isEnabled(), row.ok) << row.name;
    }
}

TEST_F(PageDialogsTest, ALongPathIsRefusedWithTheTextSelected)
{
    const JobPaperInfo paper = A4();
    // Root, slash and name add up to 201 characters. With a root of 20 the name gets 180: 176
    // times x and the 4 of ".jpg".
    const int nameLength = 201 - static_cast<int>(tree_.Root().size()) - 1;
    ASSERT_GT(nameLength, 4);
    const std::string name = std::string(static_cast<std::size_t>(nameLength - 4), 'x') + ".jpg";
    Picture(name);
    CFLDlgAddPages dialog(nullptr, &paper, 1);
    ChooseImage(dialog, tree_.QAt(name));
    // The picture itself must be accepted here, or the refusal below would say nothing about the
    // length.
    ASSERT_TRUE(Ok(dialog)->isEnabled());
    EXPECT_FALSE(PressOk(dialog));
    EXPECT_TRUE(messages_.Showed(20005));
    EXPECT_EQ(Child<QLineEdit>(dialog, "imagePath")->selectedText(), tree_.QAt(name));
}

TEST_F(PageDialogsTest, ThePathLimitCountsCharacters)
{
    const JobPaperInfo paper = A4();
    // 200 characters, but 201 UTF-16 units.
    const std::string emoji = "\xF0\x9F\x98\x80";
    const int nameLength = 200 - static_cast<int>(tree_.Root().size()) - 1;
    ASSERT_GT(nameLength, 5);
    // The 5 taken off are the emoji, one character, and ".jpg". The emoji is four bytes long, so a
    // limit counting bytes would see 203 and refuse the path.
    const std::string name = emoji + std::string(static_cast<std::size_t>(nameLength - 5), 'x') + ".jpg";
    Picture(name);
    CFLDlgAddPages dialog(nullptr, &paper, 1);
    ChooseImage(dialog, tree_.QAt(name));
    ASSERT_EQ(tree_.QAt(name).toUcs4().size(), 200);
    ASSERT_TRUE(Ok(dialog)->isEnabled());
    EXPECT_TRUE(PressOk(dialog));
    EXPECT_FALSE(messages_.Showed(20005));
}

TEST_F(PageDialogsTest, AddPagesHandsBackTheChosenImage)
{
    const JobPaperInfo paper = A4();
    const std::string path = Picture("red.jpg");
    CFLDlgAddPages dialog(nullptr, &paper, 1);
    ChooseImage(dialog, QString::fromStdString(path));
    ASSERT_TRUE(PressOk(dialog));
    BgInfo background;
    dialog.GetBackgroundInfo(&background);
    EXPECT_EQ(background.bgType, kBgImage);
    EXPECT_EQ(background.imgPath, path);
}

TEST_F(PageDialogsTest, ChangeBackgroundWithTheBoxOffEndsAsCancel)
{
    CFLDlgChangeBackground dialog(nullptr, nullptr);
    Child<QRadioButton>(dialog, "allPagesRadio")->setChecked(true);
    Child<QCheckBox>(dialog, "backgroundCheck")->setChecked(false);
    EXPECT_FALSE(PressOk(dialog));
    EXPECT_FALSE(dialog.GetBackgroundInfo(nullptr));

    // The same dialog is pressed again: the all-pages choice made before the refusal has to
    // survive it.
    Child<QCheckBox>(dialog, "backgroundCheck")->setChecked(true);
    Child<QRadioButton>(dialog, "colourRadio")->setChecked(true);
    EXPECT_TRUE(PressOk(dialog));
    EXPECT_TRUE(dialog.IsAllPages());
    BgInfo background;
    EXPECT_TRUE(dialog.GetBackgroundInfo(&background));
    EXPECT_EQ(background.bgType, kBgColor);
}

}  // namespace
