#include "widgets/CFLDlgFileSelection.h"

#include "common/StringTable.h"
#include "common/UserQuestions.h"
#include "support/TempTree.h"
#include "support/UserServiceDoubles.h"
#include "widgets/CFLThumbnailButton.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>


namespace {

class FileSelectionDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* file : {"Trip.JOB/Trip.JOF", "Trip.JOB/PageContents/MasterContents/bg.jpg",
                                 "Card.PTF/pageInfo.TLX"})
            tree_.File(file);
        tree_.Folder("Photos");
        for (const auto& [name, colour] : {std::pair{"a.bmp", Qt::red}, {"b.bmp", Qt::green}, {"c.bmp", Qt::blue}}) {
            QImage picture(40, 30, QImage::Format_RGB32);
            picture.fill(colour);
            ASSERT_TRUE(picture.save(QString::fromStdString(At(std::string("Photos/") + name))));
        }
    }
    std::string At(const std::string& relative) const { return tree_.At(relative); }
    QString Folder(const char* relative) const { return tree_.QAt(relative); }

    static QLineEdit* NameEdit(const CFLDlgFileSelection& dialog)
    {
        return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    }
    static QPushButton* Button(const CFLDlgFileSelection& dialog, const char* text)
    {
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == QString::fromUtf8(text))
                return button;
        return nullptr;
    }

    static void ShowActive(CFLDlgFileSelection& dialog)
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    // The shown view of the files, once it lists the three photos; the
    // folder is read in the background.
    static QAbstractItemView* WaitForFiles(const CFLDlgFileSelection& dialog)
    {
        QAbstractItemView* shown = nullptr;
        for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>())
            if (view->isVisible() && (view->objectName() == "listView" || view->objectName() == "treeView"))
                shown = view;
        if (!shown)
            return nullptr;
        EXPECT_TRUE(QTest::qWaitFor([shown] { return shown->model()->rowCount(shown->rootIndex()) >= 3; }, 5000));
        EXPECT_EQ(shown->model()->rowCount(shown->rootIndex()), 3);
        return shown;
    }

    TempTree tree_;
    fltest::ScriptedQuestions questions_;
};

TEST_F(FileSelectionDialogTest, QtsButtonsAreHiddenAndTheFilterComesFromTheStringTable)
{
    CFLDlgFileSelection dialog(LoadString(40003));
    const auto* box = dialog.findChild<QDialogButtonBox*>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isHidden());
    for (const char* text : {"&Alles selecteren", "&Kopiëren", "&Verplaatsen", "Annuleren"})
        EXPECT_TRUE(Button(dialog, text)) << text;
    const QStringList filters = dialog.nameFilters();
    ASSERT_EQ(filters.size(), 4);
    EXPECT_EQ(filters[3], QStringLiteral("BMP (*.BMP) (*.bmp)"));
    EXPECT_EQ(CFLDlgFileSelection::NameFilters(QStringLiteral("TIFF|*.tif;*.tiff||")),
              QStringList{QStringLiteral("TIFF (*.tif *.tiff)")});
}

TEST_F(FileSelectionDialogTest, MoveIsOffInStoredJobsAndTemplates)
{
    CFLDlgFileSelection dialog(LoadString(40003));
    QPushButton* move = Button(dialog, "&Verplaatsen");
    ASSERT_TRUE(move);
    const struct {
        const char* folder;
        bool enabled;
    } rows[] = {
        {"Trip.JOB/PageContents/MasterContents", false},
        {"Card.PTF", false},
        {"Photos", true},
        {"Trip.JOB", true},
    };
    for (const auto& row : rows) {
        NameEdit(dialog)->setText(QStringLiteral("x.jpg"));
        dialog.setDirectory(Folder(row.folder));
        EXPECT_EQ(move->isEnabled(), row.enabled) << row.folder;
        EXPECT_TRUE(NameEdit(dialog)->text().isEmpty()) << row.folder;
    }
}

TEST_F(FileSelectionDialogTest, SeveralChosenFilesPreviewTheFirst)
{
    CFLDlgFileSelection dialog(LoadString(40003));
    dialog.setDirectory(Folder("Photos"));
    auto* preview = dialog.findChild<CFLThumbnailButton*>();
    ASSERT_TRUE(preview);
    preview->resize(124, 124);
    NameEdit(dialog)->setText(QStringLiteral("\"b.bmp\" \"a.bmp\" \"c.bmp\""));
    EXPECT_FALSE(preview->IsEmpty());
    EXPECT_EQ(preview->grab().toImage().pixel(62, 62), qRgb(0, 255, 0));

    // Nothing for a missing closing quote.
    NameEdit(dialog)->setText(QStringLiteral("\"b.bmp"));
    EXPECT_TRUE(preview->IsEmpty());
    NameEdit(dialog)->setText(QStringLiteral("c.bmp"));
    EXPECT_EQ(preview->grab().toImage().pixel(62, 62), qRgb(0, 0, 255));
}

TEST_F(FileSelectionDialogTest, MoveAsksAndCopyDoesNot)
{
    const struct {
        const char* button;
        std::deque<int> answers;
        bool accepted;
        bool move;
    } rows[] = {
        {"&Verplaatsen", {UserQuestions::kOk}, true, true},
        {"&Verplaatsen", {UserQuestions::kCancel}, false, false},
        {"&Kopiëren", {}, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        questions_.asked.clear();
        questions_.answers = row.answers;
        CFLDlgFileSelection dialog(LoadString(40003));
        dialog.setDirectory(Folder("Photos"));
        dialog.selectFile(QStringLiteral("a.bmp"));
        Button(dialog, row.button)->click();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, row.accepted);
        EXPECT_EQ(dialog.IsMoveSelected(), row.move);
        EXPECT_EQ(questions_.asked, row.answers.empty() ? std::vector<int>{} : std::vector<int>{20081});
        if (row.accepted) {
            EXPECT_EQ(dialog.selectedFiles(), QStringList{Folder("Photos/a.bmp")});
        }
    }
}

TEST_F(FileSelectionDialogTest, AltKeysPressTheButtons)
{
    const struct {
        Qt::Key key;
        const char* button;
        std::deque<int> answers;
        bool accepted;
        bool move;
    } rows[] = {
        {Qt::Key_K, "&Kopiëren", {}, true, false},
        {Qt::Key_V, "&Verplaatsen", {UserQuestions::kOk}, true, true},
        {Qt::Key_V, "&Verplaatsen", {UserQuestions::kCancel}, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        questions_.answers = row.answers;
        CFLDlgFileSelection dialog(LoadString(40003));
        dialog.setDirectory(Folder("Photos"));
        ShowActive(dialog);
        WaitForFiles(dialog);
        QTest::keyClicks(NameEdit(dialog), QStringLiteral("a.bmp"));
        QSignalSpy clicked(Button(dialog, row.button), &QAbstractButton::clicked);
        QTest::keyClick(dialog.windowHandle(), row.key, Qt::AltModifier);
        // A mnemonic animates the click, which comes a moment later; the
        // dialog has answered it by the time the spy, connected last, hears it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return clicked.count() > 0; }, 5000));
        EXPECT_EQ(clicked.count(), 1);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, row.accepted);
        EXPECT_EQ(dialog.IsMoveSelected(), row.move);
        EXPECT_TRUE(questions_.answers.empty());
    }
}

TEST_F(FileSelectionDialogTest, SelectAllSelectsEveryFileOfTheFolder)
{
    CFLDlgFileSelection dialog(LoadString(40003));
    dialog.setDirectory(Folder("Photos"));
    ShowActive(dialog);
    QAbstractItemView* list = WaitForFiles(dialog);
    ASSERT_TRUE(list);
    QSignalSpy clicked(Button(dialog, "&Alles selecteren"), &QAbstractButton::clicked);
    QTest::keyClick(dialog.windowHandle(), Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return clicked.count() > 0; }, 5000));
    EXPECT_EQ(list->selectionModel()->selectedRows().size(), 3);
    EXPECT_TRUE(list->hasFocus());
    EXPECT_EQ(dialog.selectedFiles().size(), 3);
}

}  // namespace
