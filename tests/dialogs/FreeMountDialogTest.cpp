/*
 * Tests the dialog that sets up a free layout: paper, orientation, spreads, number of pages and
 * background. The chosen paper decides which page counts and spreads are offered, and the
 * background decides whether OK is enabled; the results are read back through the dialog's
 * getters. Papers come from the standard list and from stored user papers, and both must be ready
 * before the dialog is constructed. Runner functions take the place of the nested colour, file and
 * user paper dialogs, so a test can fill them in and return an answer without a user.
 */
#include "PaperDialogFixture.h"

#include "dialogs/BackgroundChoiceGroup.h"
#include "dialogs/CFLDlgFreeMount.h"
#include "dialogs/CFLDlgUserDefined.h"
#include "platform/gfx/PictureResource.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

class FreeMountDialogTest : public PaperDialogFixture {
protected:
    void TearDown() override
    {
        // The runner belongs to the class and outlives the dialog. Left in place, it would hold a
        // pointer to the `runs` counter of a test that has ended.
        CFLDlgFreeMount::SetUserPaperDialogRunner({});
        PaperDialogFixture::TearDown();
    }

    static QStringList Items(const QComboBox& box)
    {
        QStringList items;
        for (int i = 0; i < box.count(); ++i)
            items << box.itemText(i);
        return items;
    }
    // The last value is included: Counts(2, 16, 2) gives the eight entries 2, 4 and so on up to
    // 16.
    static QStringList Counts(int first, int last, int step)
    {
        QStringList counts;
        for (int n = first; n <= last; n += step)
            counts << QString::number(n);
        return counts;
    }
    static void ChoosePaper(CFLDlgFreeMount& dialog, const char* name)
    {
        auto* box = Child<QComboBox>(dialog, "paperCombo");
        const int row = box->findText(QString::fromUtf8(name));
        // A failed ASSERT leaves just this helper, so the test goes on with the paper that was
        // current, after the failure is recorded.
        ASSERT_GE(row, 0) << name;
        box->setCurrentIndex(row);
    }
    static bool PressOk(CFLDlgFreeMount& dialog)
    {
        // A refused accept() leaves the result as it was, so an earlier acceptance could be
        // mistaken for a new one without this reset.
        dialog.setResult(QDialog::Rejected);
        dialog.accept();
        return dialog.result() == QDialog::Accepted;
    }
    static QPushButton* Ok(const CFLDlgFreeMount& dialog)
    {
        for (auto* button : dialog.findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("OK"))
                return button;
        // Gives a readable failure before the null return; a caller that uses the pointer straight
        // away would otherwise crash with no explanation.
        ADD_FAILURE() << "no OK button";
        return nullptr;
    }
    // Turns the background on with an image of that path.
    static void ChooseImage(CFLDlgFreeMount& dialog, const QString& path)
    {
        Child<QCheckBox>(dialog, "backgroundCheck")->setChecked(true);
        Child<QRadioButton>(dialog, "imageRadio")->setChecked(true);
        Child<QLineEdit>(dialog, "imagePath")->setText(path);
    }
    // A runner for the user paper sizes dialog that adds one paper and
    // closes, or cancels.
    static CFLDlgFreeMount::UserPaperDialogRunner AddingPaper(const char* name, int width, int height, int* runs)
    {
        // Captures copies, but `name` and `runs` are pointers, so what they point to must live as
        // long as the runner is installed. Cancelled runs are counted as well.
        return [=](CFLDlgUserDefined& dialog) {
            ++*runs;
            if (!name)
                return static_cast<int>(QDialog::Rejected);
            Child<QLineEdit>(dialog, "nameEdit")->setText(QString::fromUtf8(name));
            Child<QSpinBox>(dialog, "widthEdit")->setValue(width);
            Child<QSpinBox>(dialog, "heightEdit")->setValue(height);
            // The new button takes the values from the three fields, so they are filled before it
            // is clicked.
            Child<QPushButton>(dialog, "newButton")->click();
            Child<QPushButton>(dialog, "closeButton")->click();
            return dialog.result();
        };
    }
};

TEST_F(FreeMountDialogTest, PapersOfBothListsComeBeforeTheUserDefinedEntry)
{
    StoreUserPaper(1, "Poster", 5000, 7000);
    // The standard list is now A4, the nameless paper, A3 and A2. The nameless one is not shown
    // but keeps its number, so A3 in row 1 has index 2, and the user paper follows the standard
    // ones as index 4.
    papers_->standardPapers.insert(papers_->standardPapers.begin() + 1, Paper("", 1000, 1000));
    CFLDlgFreeMount dialog(nullptr);
    auto* box = Child<QComboBox>(dialog, "paperCombo");
    EXPECT_EQ(Items(*box), (QStringList{"A4", "A3", "A2", "Poster", "Door gebruiker gedefinieerd..."}));
    const int indexes[] = {0, 2, 3, 4};
    // Stops before the last row, which is no paper but the entry that opens the user paper dialog.
    for (int row = 0; row < 4; ++row) {
        box->setCurrentIndex(row);
        EXPECT_EQ(dialog.GetPaperIndex(), indexes[row]);
    }
}

TEST_F(FreeMountDialogTest, ThePaperClassLimitsThePagesAndSpreads)
{
    // With spreads the list counts pages in twos, while GetPageCount gives the number of spreads:
    // the last A4 entry reads 30 and returns 15, and the first reads 2 and returns 1.
    const struct {
        const char* paper;
        bool spread;
        QStringList counts;
        bool spreadAllowed;
        int lastPageCount;
    } rows[] = {
        {"A4", false, Counts(1, 30, 1), true, 30},
        {"A4", true, Counts(2, 30, 2), true, 15},
        {"A3", false, Counts(1, 16, 1), true, 16},
        {"A3", true, Counts(2, 16, 2), true, 8},
        {"A2", false, Counts(1, 2, 1), false, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.paper << (row.spread ? " spread" : ""));
        CFLDlgFreeMount dialog(nullptr);
        ChoosePaper(dialog, row.paper);
        if (row.spread)
            Child<QRadioButton>(dialog, "doublePage")->click();
        auto* pages = Child<QComboBox>(dialog, "pageCountCombo");
        EXPECT_EQ(Items(*pages), row.counts);
        EXPECT_EQ(dialog.GetPageCount(), 1);
        pages->setCurrentIndex(pages->count() - 1);
        EXPECT_EQ(dialog.GetPageCount(), row.lastPageCount);
        EXPECT_EQ(Child<QRadioButton>(dialog, "doublePage")->isEnabled(), row.spreadAllowed);
    }
}

TEST_F(FreeMountDialogTest, ALargePaperTurnsSpreadsOffWithTheirMessage)
{
    CFLDlgFreeMount dialog(nullptr);
    auto* spread = Child<QRadioButton>(dialog, "doublePage");
    // The spread must be on before the large paper is chosen, because the message belongs to
    // switching it off.
    spread->click();
    EXPECT_EQ(dialog.GetViewStyle(), kViewDoublePage);
    ChoosePaper(dialog, "A2");
    EXPECT_TRUE(messages_.Showed(20079));
    EXPECT_EQ(dialog.GetViewStyle(), kViewSinglePage);
    EXPECT_TRUE(Child<QRadioButton>(dialog, "singlePage")->isChecked());
    EXPECT_FALSE(spread->isEnabled());
    EXPECT_EQ(Items(*Child<QComboBox>(dialog, "pageCountCombo")), Counts(1, 2, 1));

    // The ban follows the paper: going back to a smaller one makes the spread available again.
    ChoosePaper(dialog, "A4");
    EXPECT_TRUE(spread->isEnabled());
}

TEST_F(FreeMountDialogTest, ThePreviewShowsTheOrientationAndSpread)
{
    const struct {
        bool portrait, spread;
        int picture;
    } rows[] = {{true, false, 264}, {false, false, 265}, {true, true, 266}, {false, true, 267}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.picture);
        CFLDlgFreeMount dialog(nullptr);
        Child<QRadioButton>(dialog, row.portrait ? "portrait" : "landscape")->setChecked(true);
        if (row.spread)
            Child<QRadioButton>(dialog, "doublePage")->click();
        // Images of different pixel formats can compare as unequal though they look the same, so
        // both sides are brought to one format.
        const QImage expected = gfx::LoadPictureResource(row.picture).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(expected.size(), QSize(116, 90));
        // Two pixels of room each side: the picture at its own size.
        auto* preview = Child<QWidget>(dialog, "preview");
        // 116 + 2 + 2 = 120 and 90 + 2 + 2 = 94. With just this room the picture is not scaled,
        // and the copy from (2, 2) cuts out exactly its pixels.
        preview->setFixedSize(120, 94);
        const QImage shown = preview->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(2, 2, 116, 90);
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(FreeMountDialogTest, OkOrientsThePaperAndDoublesTheWidthOfASpread)
{
    // A paper listed with its long side as the width. Portrait must still give the short side as
    // the width, so the sides are ordered and not simply swapped for landscape.
    papers_->standardPapers.push_back(Paper("A4 liggend", 2970, 2100));
    // Results are ten times the listed sizes, and a spread doubles the width after the paper is
    // turned: A3 in landscape is 42000 by 29700, so its spread is 84000 by 29700.
    const struct {
        const char* paper;
        bool portrait, spread;
        int width, height;
    } rows[] = {
        {"A4 liggend", true, false, 21000, 29700}, {"A4 liggend", false, false, 29700, 21000},
        {"A4", false, false, 29700, 21000},        {"A4", true, false, 21000, 29700},
        {"A4", true, true, 42000, 29700},          {"A3", false, true, 84000, 29700},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.paper << (row.portrait ? " portrait" : " landscape")
                                        << (row.spread ? " spread" : ""));
        CFLDlgFreeMount dialog(nullptr);
        ChoosePaper(dialog, row.paper);
        Child<QRadioButton>(dialog, row.portrait ? "portrait" : "landscape")->setChecked(true);
        if (row.spread)
            Child<QRadioButton>(dialog, "doublePage")->click();
        ASSERT_TRUE(PressOk(dialog));
        JobPaperInfo info;
        ASSERT_EQ(dialog.GetPaperInfo(&info), 1);
        EXPECT_EQ(info.width, row.width);
        EXPECT_EQ(info.height, row.height);
        EXPECT_EQ(info.sizeName, row.paper);
        EXPECT_EQ(info.orientation, row.portrait ? kPaperPortrait : kPaperLandscape);
        EXPECT_EQ(info.viewStyle, row.spread ? kViewDoublePage : kViewSinglePage);
        EXPECT_EQ(info.unit, 1);
    }
    CFLDlgFreeMount dialog(nullptr);
    // A null target is refused with 0, where a filled one gives 1.
    EXPECT_EQ(dialog.GetPaperInfo(nullptr), 0);
}

TEST_F(FreeMountDialogTest, TheBackgroundIsNoneWithTheBoxOffWhateverWasChosen)
{
    tree_.File("Foto.jpg");
    CFLDlgFreeMount dialog(nullptr);
    auto* group = Child<BackgroundChoiceGroup>(dialog, "background");
    // The checks inside run when the colour button is clicked: the colour dialog starts from
    // white, as nothing was chosen before, and offers no transparency.
    group->SetColourDialogRunner([](QColorDialog& colours) {
        EXPECT_EQ(colours.currentColor(), QColor(255, 255, 255));
        EXPECT_FALSE(colours.testOption(QColorDialog::ShowAlphaChannel));
        colours.setCurrentColor(QColor(10, 20, 30));
        return static_cast<int>(QDialog::Accepted);
    });
    BgInfo info;
    dialog.GetBackgroundInfo(&info);
    EXPECT_EQ(info.bgType, kBgNone);

    Child<QCheckBox>(dialog, "backgroundCheck")->setChecked(true);
    Child<QPushButton>(dialog, "colourButton")->click();
    dialog.GetBackgroundInfo(&info);
    EXPECT_EQ(info.bgType, kBgColor);
    EXPECT_EQ(info.color, (ColorRGB{10, 20, 30}));

    ChooseImage(dialog, tree_.QAt("Foto.jpg"));
    // The second entry, which GetBackgroundInfo reports as kBgFit.
    Child<QComboBox>(dialog, "placementCombo")->setCurrentIndex(1);
    dialog.GetBackgroundInfo(&info);
    EXPECT_EQ(info.bgType, kBgImage);
    EXPECT_EQ(info.imgPath, tree_.At("Foto.jpg"));
    EXPECT_EQ(info.indicate, kBgFit);
    EXPECT_EQ(Items(*Child<QComboBox>(dialog, "placementCombo")),
              (QStringList{"Opvullen", "Inpassen", "Naast elkaar"}));

    // `info` still holds the picture from the call before, so the empty path below shows that the
    // getter clears it and does not just change the type.
    Child<QCheckBox>(dialog, "backgroundCheck")->setChecked(false);
    dialog.GetBackgroundInfo(&info);
    EXPECT_EQ(info.bgType, kBgNone);
    EXPECT_TRUE(info.imgPath.empty());
    EXPECT_FALSE(Child<QLineEdit>(dialog, "imagePath")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(dialog, "colourButton")->isEnabled());
}

TEST_F(FreeMountDialogTest, OkWaitsForAnExistingPictureOfAKindTheProgramReads)
{
    // The last entry creates a folder named map.jpg, which exists and has a fitting extension but
    // is not a file.
    for (const char* file : {"a.jpg", "b.JPEG", "c.Tif", "d.bmp", "e.png", "f.jpg.txt", "map.jpg/x"})
        tree_.File(file);
    const struct {
        // The extension is matched without regard to case and only the last one counts, so
        // f.jpg.txt is refused. ontbreekt.jpg was not created, and e.png exists but is not of an
        // accepted kind.
        const char* path;
        bool ok;
    } rows[] = {
        {"a.jpg", true}, {"b.JPEG", true}, {"c.Tif", true}, {"d.bmp", true}, {"e.png", false},
        {"f.jpg.txt", false}, {"ontbreekt.jpg", false}, {"map.jpg", false}, {"", false},
    };
    CFLDlgFreeMount dialog(nullptr);
    QPushButton* ok = Ok(dialog);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isEnabled());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        // The empty row passes an empty text; joined to the tree it would test the root folder
        // instead.
        ChooseImage(dialog, *row.path ? tree_.QAt(row.path) : QString());
        EXPECT_EQ(ok->isEnabled(), row.ok);
    }
    // The path is empty after the last row, which keeps OK off. It matters just while the image is
    // the chosen background, so a colour, or no background at all, turns OK on again.
    Child<QRadioButton>(dialog, "colourRadio")->setChecked(true);
    EXPECT_TRUE(ok->isEnabled());
    Child<QRadioButton>(dialog, "imageRadio")->setChecked(true);
    EXPECT_FALSE(ok->isEnabled());
    Child<QCheckBox>(dialog, "backgroundCheck")->setChecked(false);
    EXPECT_TRUE(ok->isEnabled());
}

TEST_F(FreeMountDialogTest, BrowseRunsTheFullPathCheckAndRemembersTheFolder)
{
    tree_.File("Fotos/Vakantie.JPG");
    tree_.File("Fotos/Lijst.txt");
    tree_.Folder("Start");
    ASSERT_TRUE(SaveLastFolder(CFLDlgFreeMount::LastFolderKey(), tree_.At("Start")));
    CFLDlgFreeMount dialog(nullptr);
    auto* group = Child<BackgroundChoiceGroup>(dialog, "background");
    // The runner holds this by reference, so each click on browse selects the value assigned just
    // before it.
    QString pick;
    group->SetFileDialogRunner([&](QFileDialog& files) {
        EXPECT_EQ(files.windowTitle(), QStringLiteral("Open"));
        EXPECT_EQ(files.directory().absolutePath(), tree_.QAt("Start"));
        // The bracket pairs let the patterns match either case where file names are
        // case-sensitive.
        EXPECT_TRUE(files.nameFilters().front().endsWith(
            QStringLiteral("[jJ][pP][gG] *.[jJ][pP][eE][gG] *.[jJ][pP][eE] *.[bB][mM][pP] *.[tT][iI][fF] "
                           "*.[tT][iI][fF][fF])")))
            << files.nameFilters().front().toStdString();
        files.selectFile(pick);
        return static_cast<int>(QDialog::Accepted);
    });
    Child<QCheckBox>(dialog, "backgroundCheck")->setChecked(true);
    Child<QRadioButton>(dialog, "imageRadio")->setChecked(true);

    // The runner can pick a file outside the filter. Its path still lands in the field, and the
    // same check as for typed text keeps OK off.
    pick = tree_.QAt("Fotos/Lijst.txt");
    Child<QPushButton>(dialog, "browseButton")->click();
    EXPECT_EQ(Child<QLineEdit>(dialog, "imagePath")->text(), pick);
    EXPECT_FALSE(Ok(dialog)->isEnabled());

    // Puts the remembered folder back to Start, which the runner expects at each opening.
    ASSERT_TRUE(SaveLastFolder(CFLDlgFreeMount::LastFolderKey(), tree_.At("Start")));
    pick = tree_.QAt("Fotos/Vakantie.JPG");
    Child<QPushButton>(dialog, "browseButton")->click();
    EXPECT_TRUE(Ok(dialog)->isEnabled());
    std::string folder;
    ASSERT_TRUE(LoadLastFolder(CFLDlgFreeMount::LastFolderKey(), &folder));
    EXPECT_EQ(folder, tree_.At("Fotos"));
}

TEST_F(FreeMountDialogTest, AnImagePathLongerThan200CharactersIsRefusedAtOk)
{
    for (int length : {200, 201}) {
        SCOPED_TRACE(length);
        // The 1 is the separator between root and name. With a root of 20 characters, a path of
        // 200 needs a name of 179: 175 times x and the 4 of the extension.
        const int nameLength = length - static_cast<int>(tree_.Root().size()) - 1;
        ASSERT_GT(nameLength, 4);
        const std::string name = std::string(static_cast<std::size_t>(nameLength - 4), 'x') + ".jpg";
        tree_.File(name);
        CFLDlgFreeMount dialog(nullptr);
        ChooseImage(dialog, tree_.QAt(name));
        // Length does not disable OK; a path that is too long is found when OK is pressed, which
        // shows the message, keeps the dialog open and selects the path for retyping.
        ASSERT_TRUE(Ok(dialog)->isEnabled());
        messages_.shown.clear();
        const bool accepted = PressOk(dialog);
        EXPECT_EQ(accepted, length == 200);
        EXPECT_EQ(messages_.Showed(20005), length == 201);
        if (length == 201) {
            auto* edit = Child<QLineEdit>(dialog, "imagePath");
            EXPECT_EQ(edit->selectedText(), tree_.QAt(name));
        }
    }
}

TEST_F(FreeMountDialogTest, TheUserDefinedEntryAddsAPaperAndSelectsIt)
{
    int runs = 0;
    CFLDlgFreeMount::SetUserPaperDialogRunner(AddingPaper("Poster", 5000, 7000, &runs));
    CFLDlgFreeMount dialog(nullptr);
    EXPECT_EQ(runs, 0);
    auto* box = Child<QComboBox>(dialog, "paperCombo");
    // Making the last entry current is enough to run the user paper dialog; constructing the
    // dialog with papers present did not run it.
    box->setCurrentIndex(box->count() - 1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(box->currentText(), QStringLiteral("Poster"));
    // The three standard papers hold 0 to 2, so the first user paper gets 3.
    EXPECT_EQ(dialog.GetPaperIndex(), 3);
    EXPECT_EQ(Items(*Child<QComboBox>(dialog, "pageCountCombo")), Counts(1, 2, 1));
    EXPECT_FALSE(Child<QRadioButton>(dialog, "doublePage")->isEnabled());
    ASSERT_TRUE(PressOk(dialog));
    JobPaperInfo info;
    dialog.GetPaperInfo(&info);
    EXPECT_EQ(info.sizeName, "Poster");
    // The long side is the width, 7000 * 10, because the dialog is in landscape without anything
    // being chosen.
    EXPECT_EQ(info.width, 70000);
    // A user paper reports 0 here, where the standard papers report 1.
    EXPECT_EQ(info.unit, 0);
    // The fields are separated by a backslash and the letter n, two characters each time, not by
    // line breaks.
    EXPECT_EQ(Stored(1), "1\\nPoster\\n5000.000000\\n7000.000000\\n-1\\n-1\\n180\\n");

    CFLDlgFreeMount::SetUserPaperDialogRunner(AddingPaper(nullptr, 0, 0, &runs));
    box->setCurrentIndex(box->count() - 1);
    EXPECT_EQ(runs, 2);
    // After a cancel the first paper is chosen, not the Poster that was current before, and the
    // page counts follow it back to 30.
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(Items(*Child<QComboBox>(dialog, "pageCountCombo")), Counts(1, 30, 1));
}

TEST_F(FreeMountDialogTest, WithoutAnyPaperTheUserDefinesOneFirst)
{
    papers_->standardPapers.clear();
    int runs = 0;
    // Must be installed before the dialog is constructed, since with no papers at all the
    // constructor itself runs the user paper dialog.
    CFLDlgFreeMount::SetUserPaperDialogRunner(AddingPaper("Eigen", 2100, 2970, &runs));
    CFLDlgFreeMount dialog(nullptr);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Child<QComboBox>(dialog, "paperCombo")->currentText(), QStringLiteral("Eigen"));
    EXPECT_EQ(dialog.GetPageCount(), 1);
    // The new paper has the size of A4 and so gets the same 30 page counts.
    EXPECT_EQ(Child<QComboBox>(dialog, "pageCountCombo")->count(), 30);
}

TEST_F(FreeMountDialogTest, NoPaperOffersNoPagesAndOkStays)
{
    papers_->standardPapers.clear();
    int runs = 0;
    CFLDlgFreeMount::SetUserPaperDialogRunner(AddingPaper(nullptr, 0, 0, &runs));
    CFLDlgFreeMount dialog(nullptr);
    // Cancelling is accepted after one run; the constructor does not ask again and leaves a dialog
    // without papers or page counts, in which OK is refused.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Child<QComboBox>(dialog, "pageCountCombo")->count(), 0);
    EXPECT_EQ(dialog.GetPageCount(), 0);
    EXPECT_FALSE(PressOk(dialog));
}

}  // namespace
