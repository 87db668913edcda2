/*
 * Drives the file selection dialog over a temporary folder tree: its copy, move and select-all
 * buttons, the preview, the name field and the list of files. A case typically opens a folder,
 * names files by typing, by selectFile() or by clicking in the list, presses a button, then reads
 * ChosenFiles(), IsMoveSelected() and result(). Move first puts a question, which a scripted
 * double answers from a queue the case fills. Cases that use keys or the list show the dialog
 * first and then wait for the folder to be read. The name field's quoting is also checked without
 * a dialog.
 */
#include "widgets/CFLDlgFileSelection.h"

#include "common/StringTable.h"
#include "common/UserQuestions.h"
#include "support/TempTree.h"
#include "support/UserServiceDoubles.h"
#include "widgets/CFLThumbnailButton.h"
#include "widgets/FileNameFieldText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>


namespace {

// Names a Linux user's files may have: quotes, an apostrophe, spaces,
// characters that mean something elsewhere, a leading dash, a backslash and
// a name of 240 bytes.
const std::vector<std::string> kOddNames = {
    "\"q2\".jpg", "it's.jpg", "a \"b\" c.jpg", "a\\b.jpg", "met spatie.jpg", "#hash%.jpg", "-dash.jpg",
    std::string(236, 'n') + ".jpg",
};

// Each test gets a new tree and a new script of answers. The tree holds a stored job, a template,
// a folder of three pictures and a folder of awkward names with a subfolder beside them.
class FileSelectionDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* file : {"Trip.JOB/Trip.JOF", "Trip.JOB/PageContents/MasterContents/bg.jpg",
                                 "Card.PTF/pageInfo.TLX"})
            tree_.File(file);
        tree_.Folder("Photos");
        for (const std::string& name : kOddNames)
            tree_.File("Odd/" + name);
        tree_.Folder("Odd/sub");
        // Each picture is one plain colour, so a single pixel of the preview tells which file it
        // shows: a is red, b green, c blue.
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
    // The text is compared with its & mnemonic mark and read as UTF-8, which the ë of &Kopiëren
    // needs. A label that no button has gives null.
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
        // Qt hands shortcuts to the active window, so the cases that press Alt keys or check the
        // focus need this before their first key.
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    // The shown view of the files, once it lists `count` entries (the three
    // photos unless told); the folder is read in the background.
    static QAbstractItemView* WaitForFiles(const CFLDlgFileSelection& dialog, int count = 3)
    {
        // The dialog has a list view and a tree view, and the visible one is taken. Before the
        // dialog is shown neither is visible, and the result is null.
        QAbstractItemView* shown = nullptr;
        for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>())
            if (view->isVisible() && (view->objectName() == "listView" || view->objectName() == "treeView"))
                shown = view;
        if (!shown)
            return nullptr;
        // Waiting for at least count, not exactly count, lets a folder with too many entries end
        // the wait at once; the equality after it then reports the surplus.
        EXPECT_TRUE(QTest::qWaitFor(
            [shown, count] { return shown->model()->rowCount(shown->rootIndex()) >= count; }, 5000));
        EXPECT_EQ(shown->model()->rowCount(shown->rootIndex()), count);
        return shown;
    }

    // Where the list shows the entry of that name.
    static QPoint PointOf(const QAbstractItemView& list, const std::string& name)
    {
        // The point found is in the viewport's coordinates, so a click on it must go to
        // list.viewport().
        const QAbstractItemModel& model = *list.model();
        for (int row = 0; row < model.rowCount(list.rootIndex()); ++row) {
            const QModelIndex index = model.index(row, 0, list.rootIndex());
            if (index.data().toString() == QString::fromStdString(name))
                return list.visualRect(index).center();
        }
        ADD_FAILURE() << "not listed: " << name;
        return {};
    }

    std::set<QString> OddFiles() const
    {
        std::set<QString> files;
        for (const std::string& name : kOddNames)
            files.insert(tree_.QAt("Odd/" + name));
        return files;
    }

    TempTree tree_;
    // Answers are queued in advance and used up as questions come, so an empty queue at the end
    // shows that the expected question was put; asked keeps the question numbers.
    fltest::ScriptedQuestions questions_;
};

TEST_F(FileSelectionDialogTest, QtsButtonsAreHiddenAndTheFilterComesFromTheStringTable)
{
    CFLDlgFileSelection dialog(LoadString(40003));
    const auto* box = dialog.findChild<QDialogButtonBox*>();
    ASSERT_TRUE(box);
    // isHidden() is true only for a widget hidden explicitly, so the check means something
    // although this dialog is never shown; isVisible() would be false either way.
    EXPECT_TRUE(box->isHidden());
    for (const char* text : {"&Alles selecteren", "&Kopiëren", "&Verplaatsen", "Annuleren"})
        EXPECT_TRUE(Button(dialog, text)) << text;
    const QStringList filters = dialog.nameFilters();
    ASSERT_EQ(filters.size(), 4);
    EXPECT_EQ(filters[3], QStringLiteral("BMP (*.BMP) (*.bmp)"));
    // A bar divides a label from its patterns, the semicolons between patterns become spaces, and
    // the closing double bar adds no empty filter.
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
    // One dialog goes through all rows, so Photos also shows that Move comes back on after two
    // folders that turned it off. The ending .JOB alone does not decide: Trip.JOB itself leaves
    // Move on, its MasterContents does not. The name is refilled each time to see the change of
    // folder empty it.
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
    // b.bmp stands first in the text though a.bmp sorts before it, so green shows that the typed
    // order counts.
    NameEdit(dialog)->setText(QStringLiteral("\"b.bmp\" \"a.bmp\" \"c.bmp\""));
    EXPECT_FALSE(preview->IsEmpty());
    EXPECT_EQ(preview->grab().toImage().pixel(62, 62), qRgb(0, 255, 0));

    // A name may start with a quote: without its closing one the text is
    // one name, here of no file, which shows the placeholder.
    NameEdit(dialog)->setText(QStringLiteral("\"b.bmp"));
    EXPECT_FALSE(preview->IsEmpty());
    EXPECT_NE(preview->grab().toImage().pixel(62, 62), qRgb(0, 255, 0));
    NameEdit(dialog)->setText(QStringLiteral(""));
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
        // The double belongs to the fixture and outlives each dialog, so what the previous row
        // asked must be cleared.
        questions_.asked.clear();
        questions_.answers = row.answers;
        CFLDlgFileSelection dialog(LoadString(40003));
        dialog.setDirectory(Folder("Photos"));
        dialog.selectFile(QStringLiteral("a.bmp"));
        Button(dialog, row.button)->click();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, row.accepted);
        EXPECT_EQ(dialog.IsMoveSelected(), row.move);
        // Move puts question 20081 exactly once, whatever the answer; Copy puts none.
        EXPECT_EQ(questions_.asked, row.answers.empty() ? std::vector<int>{} : std::vector<int>{20081});
        EXPECT_EQ(dialog.ChosenFiles(), row.accepted ? QStringList{Folder("Photos/a.bmp")} : QStringList{});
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
        // Sent to the window, the key takes the path of a real one: Qt looks for a matching
        // shortcut first, and Alt+K or Alt+V finds the button's mnemonic although the name field
        // has been typed in.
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
    // Waiting matters here: select-all pressed before the folder is read could find fewer than
    // three files.
    QAbstractItemView* list = WaitForFiles(dialog);
    ASSERT_TRUE(list);
    QSignalSpy clicked(Button(dialog, "&Alles selecteren"), &QAbstractButton::clicked);
    QTest::keyClick(dialog.windowHandle(), Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return clicked.count() > 0; }, 5000));
    EXPECT_EQ(list->selectionModel()->selectedRows().size(), 3);
    EXPECT_TRUE(list->hasFocus());
    EXPECT_EQ(dialog.selectedFiles().size(), 3);
}

// The name field writes several names in quotes; names with quotes, spaces
// and apostrophes of their own come back whole.
TEST(FileNameFieldTextTest, SeveralNamesAreQuotedAndSplitBackWhole)
{
    QStringList names;
    for (const std::string& name : kOddNames)
        names << QString::fromStdString(name);
    EXPECT_EQ(FileNameFieldText::Split(FileNameFieldText::Join(names)), names);
    for (const QString& name : names)
        EXPECT_EQ(FileNameFieldText::Split(FileNameFieldText::Join({name})), QStringList{name}) << name.toStdString();

    const struct {
        const char* text;
        QStringList names;
    } rows[] = {
        {"", {}},
        {"   ", {}},
        {"a.jpg", {"a.jpg"}},
        {" met spatie.jpg", {" met spatie.jpg"}},
        {"\"q2\".jpg", {"\"q2\".jpg"}},
        {"\"open.jpg", {"\"open.jpg"}},
        {"\"a.jpg\"", {"a.jpg"}},
        {" \"a.jpg\"   \"b c.jpg\" ", {"a.jpg", "b c.jpg"}},
        {"\"\" \"a.jpg\"", {"a.jpg"}},
        {"\"\"q2\".jpg\" \"plain2.jpg\"", {"\"q2\".jpg", "plain2.jpg"}},
    };
    // The rows fix where a quote ends a name. In ""q2".jpg" "plain2.jpg" the quote after q2 is
    // followed by a dot and stays part of the name, while the one after .jpg is followed by a
    // space and another quoted name, and closes it. Text that does not split into quoted names is
    // one name with its spaces kept; empty quotes and blank text give no name.
    for (const auto& row : rows)
        EXPECT_EQ(FileNameFieldText::Split(QString::fromUtf8(row.text)), row.names) << row.text;
}

// Picked in the list, the files are taken from the selection: one clicked,
// then every file selected and copied; the folder beside them is not a
// file to add.
TEST_F(FileSelectionDialogTest, EveryFileSelectedInTheListIsChosenWhateverItsNameHolds)
{
    for (const char* button : {"&Kopiëren", "&Verplaatsen"}) {
        SCOPED_TRACE(button);
        const bool move = std::string(button) == "&Verplaatsen";
        // Copying asks nothing, so an answer is queued for Move alone and must be gone at the end.
        if (move)
            questions_.answers = {UserQuestions::kOk};
        CFLDlgFileSelection dialog(LoadString(40003));
        dialog.setDirectory(Folder("Odd"));
        ShowActive(dialog);
        // The list shows the folder sub as well, so it has 8 + 1 = 9 entries.
        QAbstractItemView* list = WaitForFiles(dialog, static_cast<int>(kOddNames.size()) + 1);
        ASSERT_TRUE(list);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, PointOf(*list, kOddNames.front()));
        // A single name stands in the field bare, without the quotes that several names get below.
        EXPECT_EQ(NameEdit(dialog)->text(), QString::fromStdString(kOddNames.front()));
        Button(dialog, "&Alles selecteren")->click();
        EXPECT_TRUE(NameEdit(dialog)->text().contains(QStringLiteral("\"\"q2\".jpg\"")))
            << NameEdit(dialog)->text().toStdString();
        Button(dialog, button)->click();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        const QStringList chosen = dialog.ChosenFiles();
        EXPECT_EQ(std::set<QString>(chosen.begin(), chosen.end()), OddFiles());
        // The set above would hide a file returned twice; the count does not.
        EXPECT_EQ(chosen.size(), static_cast<qsizetype>(kOddNames.size()));
        EXPECT_EQ(dialog.IsMoveSelected(), move);
        EXPECT_TRUE(questions_.answers.empty());
    }
}

// One entry acted on alone: a file accepted the dialog's own way (as a
// double-click or Enter does) is copied as with Kopiëren; a folder is gone
// into, not chosen.
TEST_F(FileSelectionDialogTest, AFileAcceptedAloneIsCopiedAndAFolderIsEntered)
{
    const std::string quoted = "a \"b\" c.jpg";
    {
        CFLDlgFileSelection dialog(LoadString(40003));
        dialog.setDirectory(Folder("Odd"));
        ShowActive(dialog);
        QAbstractItemView* list = WaitForFiles(dialog, static_cast<int>(kOddNames.size()) + 1);
        ASSERT_TRUE(list);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, PointOf(*list, quoted));
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.ChosenFiles(), QStringList{tree_.QAt("Odd/" + quoted)});
        EXPECT_FALSE(dialog.IsMoveSelected());
    }
    CFLDlgFileSelection dialog(LoadString(40003));
    dialog.setDirectory(Folder("Odd"));
    ShowActive(dialog);
    QAbstractItemView* list = WaitForFiles(dialog, static_cast<int>(kOddNames.size()) + 1);
    ASSERT_TRUE(list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, PointOf(*list, "sub"));
    Button(dialog, "&Kopiëren")->click();
    // result() is Rejected both for a dialog still open and for a cancelled one, so isVisible() is
    // what tells that it stayed open.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.directory().absolutePath(), Folder("Odd/sub"));
    EXPECT_TRUE(dialog.ChosenFiles().isEmpty());
}

// Names typed in the name field are taken as typed, relative to the shown
// folder: one that is no file closes the dialog all the same, for the
// addition to name it; a folder typed alone is gone into.
TEST_F(FileSelectionDialogTest, TypedNamesAreChosenAsTypedAndAFolderAloneIsEntered)
{
    const QString photos = Folder("Photos");
    const struct {
        QString typed;
        QStringList chosen;
        QString entered;
    } rows[] = {
        {"\"a.bmp\" \"weg.bmp\"", {photos + "/a.bmp", photos + "/weg.bmp"}, {}},
        {"weg.bmp", {photos + "/weg.bmp"}, {}},
        {" \"c.bmp\"   \"a.bmp\" ", {photos + "/c.bmp", photos + "/a.bmp"}, {}},
        {"../Odd/\"q2\".jpg", {Folder("Odd/\"q2\".jpg")}, {}},
        {"\"b.bmp\" \"../Odd/a \"b\" c.jpg\"", {photos + "/b.bmp", Folder("Odd/a \"b\" c.jpg")}, {}},
        {Folder("Odd/it's.jpg"), {Folder("Odd/it's.jpg")}, {}},
        {"~/foto.jpg", {QDir::homePath() + "/foto.jpg"}, {}},
        {"\"a.bmp\" \"../Odd\"", {photos + "/a.bmp", Folder("Odd")}, {}},
        {"../Odd/sub/", {}, Folder("Odd/sub")},
    };
    // Names keep their typed order, a leading .. is resolved against Photos, ~ becomes the home
    // folder, and weg.bmp is kept though there is no such file. A folder among other names, as in
    // "a.bmp" "../Odd", is returned like a file, while ../Odd/sub/ alone gives no names and
    // changes the folder.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed.toStdString());
        CFLDlgFileSelection dialog(LoadString(40003));
        dialog.setDirectory(photos);
        ShowActive(dialog);
        ASSERT_TRUE(WaitForFiles(dialog));
        NameEdit(dialog)->setFocus();
        QTest::keyClicks(NameEdit(dialog), row.typed);
        // The expected paths rest on the exact text, so the test stops here if typing left
        // anything else in the field.
        ASSERT_EQ(NameEdit(dialog)->text(), row.typed);
        Button(dialog, "&Kopiëren")->click();
        EXPECT_EQ(dialog.ChosenFiles(), row.chosen);
        // A row has either chosen names, and then the dialog is accepted with Photos still its
        // folder, or a folder entered, and then it is not accepted.
        EXPECT_EQ(dialog.result() == QDialog::Accepted, !row.chosen.isEmpty());
        EXPECT_EQ(dialog.directory().absolutePath(), row.entered.isEmpty() ? photos : row.entered);
    }
}

}  // namespace
