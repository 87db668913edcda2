/*
 * Drives the export dialog as a user would: it shows it over a folder, picks pages, types a name,
 * confirms, and then looks at what the dialog hands over, warns about or remembers. Show builds a
 * new dialog for each case and Confirm reports whether it was accepted. Warnings and questions go
 * to the fixture's recorders, and a question takes its answer from a list the test fills
 * beforehand. Tests with several rows therefore clear these records, and where needed the settings
 * and files, before the next row.
 */
#include "output/dialogs/CFLDlgExportImage.h"

#include "common/Preferences.h"
#include "common/RegistryAccess.h"
#include "output/OutputPageList.h"

#include "output/dialogs/OutputDialogFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

#include <memory>
#include <optional>
#include <string>

namespace {

// The numbers of the warnings and of the overwrite question, as the recorders report them.
constexpr int kPathTooLong = 20005;
constexpr int kInvalidRange = 20040;
constexpr int kNameTooLong = 20042;
constexpr int kFileExists = 20043;
constexpr int kInvalidPath = 20076;

// Pairs of a label and its patterns, parted by bars. The filter index counts from 1: 1 is JPEG and
// 2 is TIFF.
constexpr char kFilter[] = "JPEG (*.JPG)|*.jpg;*.jpeg|TIFF (*.TIF)|*.tif;*.tiff||";
// The machine settings in which the two follow-up programs register their folders, under the value
// names AppPath and Path.
constexpr char kLayoutKey[] = "SOFTWARE\\Orbeck Quendal";
constexpr char kProofKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\GalleyonEX.exe";

class ExportDialogTest : public outputtest::OutputDialogFixture {
protected:
    // The dialog goes before the base fixture cleans up, so that nothing it still uses is taken
    // from under it.
    void TearDown() override
    {
        dialog_.reset();
        OutputDialogFixture::TearDown();
    }

    std::string Folder() const { return Temp("export"); }

    // As the export command shows it: all pages of the selection, TIFF,
    // over the folder (made when missing).
    CFLDlgExportImage& Show(bool cropMarksAvailable = false, int flags = 0x91, const std::string& folder = {})
    {
        // An empty folder argument stands for the usual export folder.
        const std::string shown = folder.empty() ? Folder() : folder;
        EXPECT_TRUE(QDir().mkpath(QString::fromStdString(shown)));
        dialog_ = std::make_unique<CFLDlgExportImage>(*CFLJobController::GetExistingInstance(), shown, std::string(),
                                                      0, flags, cropMarksAvailable, QFileDialog::Options(),
                                                      QString::fromUtf8(kFilter));
        // Shows TIFF unless a test sets another filter after Show.
        dialog_->SetFilterIndex(2);
        ShowActive(*dialog_);
        return *dialog_;
    }

    QFileDialog* Files() { return Control<QFileDialog>("fileDialog"); }
    QLineEdit* NameField() { return Control<QLineEdit>("fileNameEdit"); }

    // Types the name and confirms it as the Save button does; true when the
    // dialog closed with OK.
    bool Confirm(const QString& name)
    {
        Files()->selectFile(name);
        // Qt's dialog maps "." and ".." to folders; a user types them as they stand.
        if (NameField()->text() != name)
            NameField()->setText(name);
        // As the Save button does, through the slot.
        QMetaObject::invokeMethod(Files(), "accept");
        // A refused name leaves the dialog open, so it must be closed as well as accepted.
        return !dialog_->isVisible() && dialog_->result() == QDialog::Accepted;
    }

    // The radio button comes first, because the range field takes input just while rangePages is
    // chosen. In the subset list 0 keeps all pages and 1 the even ones.
    void ChoosePages(const char* choice, const QString& range, int subset)
    {
        Click(Control<QRadioButton>(choice));
        if (range.size() > 0)
            QTest::keyClicks(Control<QLineEdit>("rangeEdit"), range);
        Control<QComboBox>("subsetList")->setCurrentIndex(subset);
    }

    // An empty file will do, since the dialog asks about names and not contents. The folder must
    // exist, which Show sees to.
    void MakeFile(const char* name)
    {
        QFile file(QDir(QString::fromStdString(Folder())).filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // No value means that no folder was remembered, which differs from a remembered empty one.
    std::optional<std::string> StoredLastFolder()
    {
        std::string folder;
        if (!LoadLastFolder(RegKeyPath("Export"), &folder))
            return std::nullopt;
        return folder;
    }

    QStringList FollowUpEntries()
    {
        QStringList entries;
        auto* list = Control<QComboBox>("followUpList");
        for (int i = 0; i < list->count(); ++i)
            entries << list->itemText(i);
        return entries;
    }

    std::unique_ptr<CFLDlgExportImage> dialog_;
};

// A name may have 32 characters and its folder 200. Each limit is tried at its last good length
// and one past it, for a plain name and for a typed whole path.
TEST_F(ExportDialogTest, TheNameAndItsFolderMustFit)
{
    const std::string base = Temp();
    // The slash counts too: a base of 30 characters gets 169 letters, and 30 + 1 + 169 = 200. The
    // other folder has one letter more.
    const std::string longFolder = base + "/" + std::string(199 - base.size(), 'f');
    const std::string tooLongFolder = base + "/" + std::string(200 - base.size(), 'f');
    // A message of 0 means the name is accepted. The two chosen fields are filled just where the
    // result differs from the folder shown and the name typed.
    struct Row {
        const char* what;
        std::string folder;
        QString name;
        int message;
        // Where the files go, when not the folder shown and the name typed.
        std::string chosenFolder;
        std::string chosenName;
    };
    // The row with U+00EB has 32 characters but 64 bytes in UTF-8, so it passes just when
    // characters are counted. The rows with ".." and a closing slash name a folder and leave no
    // file name.
    const Row rows[] = {
        {"32 characters", Folder(), QString(32, u'n'), 0, {}, {}},
        {"33 characters", Folder(), QString(33, u'n'), kNameTooLong, {}, {}},
        {"32 characters, not bytes", Folder(), QString(32, QChar(0x00eb)), 0, {}, {}},
        {"a folder of 200 characters", longFolder, QStringLiteral("Album"), 0, {}, {}},
        {"a folder of 201 characters", tooLongFolder, QStringLiteral("Album"), kPathTooLong, {}, {}},
        {"a folder part", Folder(), QStringLiteral("a/b"), kInvalidPath, {}, {}},
        {"a Windows folder part", Folder(), QStringLiteral("a\\b"), kInvalidPath, {}, {}},
        {"this folder", Folder(), QStringLiteral("."), kInvalidPath, {}, {}},
        {"the folder above", Folder(), QStringLiteral(".."), kInvalidPath, {}, {}},
        // A whole path puts the files in its own folder, which need not be
        // there yet: the export makes it.
        {"an absolute path", Folder(), QString::fromStdString(Temp("elsewhere/Album.jpg")), 0, Temp("elsewhere"),
         "Album.jpg"},
        {"an absolute path, tidied", Folder(), QString::fromStdString(Temp("elsewhere") + "//./Album"), 0,
         Temp("elsewhere"), "Album"},
        {"an absolute path's name of 33 characters", Folder(),
         QString::fromStdString(Temp("elsewhere/") + std::string(33, 'n')), kNameTooLong, {}, {}},
        {"an absolute path in a folder of 200 characters", Folder(), QString::fromStdString(longFolder + "/Album"), 0,
         longFolder, "Album"},
        {"an absolute path in a folder of 201 characters", Folder(),
         QString::fromStdString(tooLongFolder + "/Album"), kPathTooLong, {}, {}},
        {"an absolute path without a name", Folder(), QString::fromStdString(Temp("elsewhere") + "/"), kInvalidPath,
         {}, {}},
        {"an absolute path ending above", Folder(), QString::fromStdString(Temp("elsewhere") + "/.."), kInvalidPath,
         {}, {}},
    };
    // A base of at most 189 characters leaves at least ten letters for the folder name.
    ASSERT_LT(base.size(), 190u);
    for (const Row& row : rows) {
        // The recorder outlives the dialog, so a warning of the previous row would count again
        // here.
        warnings_.shown.clear();
        Show(false, 0x91, row.folder);
        const bool accepted = Confirm(row.name);
        if (row.message == 0) {
            EXPECT_TRUE(accepted) << row.what;
            EXPECT_TRUE(warnings_.shown.empty()) << row.what;
            EXPECT_EQ(dialog_->GetChosenFolder(), row.chosenFolder.empty() ? row.folder : row.chosenFolder)
                << row.what;
            EXPECT_EQ(dialog_->GetChosenFileName(), row.chosenName.empty() ? row.name.toStdString() : row.chosenName)
                << row.what;
        } else {
            EXPECT_FALSE(accepted) << row.what;
            EXPECT_TRUE(dialog_->isVisible()) << row.what;
            // There must be exactly one warning, and the focus goes back to the name, ready to be
            // corrected.
            EXPECT_EQ(warnings_.shown, std::vector<int>{row.message}) << row.what;
            EXPECT_EQ(FocusedControl(), QStringLiteral("fileNameEdit")) << row.what;
        }
    }
    // The dialog only names the folder.
    EXPECT_FALSE(QDir(QString::fromStdString(Temp("elsewhere"))).exists());
}

// Files that a typed path would overwrite are asked about as any others,
// and the path's folder is the one remembered.
TEST_F(ExportDialogTest, ATypedPathIsCheckedWhereItsFilesGo)
{
    const std::string elsewhere = Temp("elsewhere");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(elsewhere)));
    // Show sets TIFF and the range is 1-3, so the export would write Album01.TIF to Album03.TIF
    // and this file is one of them.
    QFile existing(QString::fromStdString(elsewhere + "/Album02.TIF"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    Show();
    ChoosePages("rangePages", QStringLiteral("1-3"), 0);
    // The first confirmation is cancelled and the dialog stays open, so the second runs in the
    // same dialog with the same typed path.
    questions_.answers = {UserQuestions::kCancel};
    EXPECT_FALSE(Confirm(QString::fromStdString(elsewhere + "/Album")));
    EXPECT_EQ(questions_.asked.size(), 1u);
    questions_.answers = {UserQuestions::kOk};
    EXPECT_TRUE(Confirm(QString::fromStdString(elsewhere + "/Album")));
    // The folder shown was Folder(); the one remembered is that of the typed path.
    EXPECT_EQ(StoredLastFolder(), std::optional(elsewhere));
}

// The name of an existing folder is a move and not a choice: the dialog goes there, stays open,
// warns about nothing and remembers no folder. This holds for a name in the folder shown and for a
// whole path.
TEST_F(ExportDialogTest, ANameOfAFolderOpensThatFolder)
{
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Folder() + "/Reis")));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Temp("elsewhere"))));
    const std::pair<QString, std::string> rows[] = {
        {QStringLiteral("Reis"), Folder() + "/Reis"},
        {QString::fromStdString(Temp("elsewhere")), Temp("elsewhere")},
    };
    for (const auto& [typed, opened] : rows) {
        Show();
        EXPECT_FALSE(Confirm(typed)) << opened;
        EXPECT_TRUE(dialog_->isVisible()) << opened;
        EXPECT_EQ(Files()->directory().absolutePath().toStdString(), opened);
        EXPECT_TRUE(warnings_.shown.empty()) << opened;
        EXPECT_EQ(StoredLastFolder(), std::nullopt) << opened;
    }
}

// The files that count are those the export would really write: the typed name without its
// extension, the page number in two digits and the extension of the chosen type. Album.jpg with
// pages 1-3 gives Album01.JPG to Album03.JPG. Two existing files still bring a single question.
TEST_F(ExportDialogTest, FilesTheExportWouldOverwriteAreAskedAboutOnce)
{
    struct Row {
        const char* what;
        std::vector<const char*> existing;
        int filterIndex;
        std::deque<int> answers;
        bool accepted;
    };
    // In the fourth row Album04 is outside the range, Album01.TIF is of another type and Album.JPG
    // has no page number, so nothing is asked.
    const Row rows[] = {
        {"two of three exist, OK", {"Album01.JPG", "Album03.JPG"}, 1, {UserQuestions::kOk}, true},
        {"two of three exist, Cancel", {"Album01.JPG", "Album03.JPG"}, 1, {UserQuestions::kCancel}, false},
        {"none exists", {}, 1, {}, true},
        {"other pages and types", {"Album04.JPG", "Album01.TIF", "Album.JPG"}, 1, {}, true},
        {"the TIFF files", {"Album02.TIF"}, 2, {UserQuestions::kOk}, true},
    };
    for (const Row& row : rows) {
        // Both the files and the remembered folder of the previous row must go, or they would
        // decide this one.
        QDir(QString::fromStdString(Folder())).removeRecursively();
        DeleteRegKey(platform::RegHive::User, RegKeyPath("Export"));
        // Show makes the folder again, so the files can be created just after it.
        Show();
        for (const char* name : row.existing)
            MakeFile(name);
        dialog_->SetFilterIndex(row.filterIndex);
        ChoosePages("rangePages", QStringLiteral("1-3"), 0);
        questions_.asked.clear();
        questions_.answers = row.answers;
        EXPECT_EQ(Confirm(QStringLiteral("Album.jpg")), row.accepted) << row.what;
        // Each row lists as many answers as questions it expects, so the two counts must agree.
        EXPECT_EQ(questions_.asked.size(), row.answers.size()) << row.what;
        EXPECT_EQ(dialog_->isVisible(), !row.accepted) << row.what;
        EXPECT_EQ(dialog_->GetFilterIndex(), row.filterIndex) << row.what;
        // The folder is remembered only for a name that was taken.
        EXPECT_EQ(StoredLastFolder(), row.accepted ? std::optional(Folder()) : std::nullopt) << row.what;
    }
}

// All four cases give the same warning, and the focus tells which control to change. If the pages
// are valid and the subset removes them, it is the subset list; page 3 with the even subset is
// such a case. A page the job does not have leads to the range, and an empty set of marks to its
// radio button.
TEST_F(ExportDialogTest, AnEmptyPageChoiceFocusesTheControlToCorrect)
{
    struct Row {
        const char* what;
        const char* choice;
        const char* range;
        int subset;
        const char* focus;
    };
    const Row rows[] = {
        {"a valid range the subset empties", "rangePages", "3", 1, "subsetList"},
        {"a page past the job", "rangePages", "1,9", 0, "rangeEdit"},
        {"no page marked", "markedPages", "", 0, "markedPages"},
        {"current page 1, even only", "currentPage", "", 1, "subsetList"},
    };
    for (const Row& row : rows) {
        warnings_.shown.clear();
        Show();
        ChoosePages(row.choice, QString::fromUtf8(row.range), row.subset);
        EXPECT_FALSE(Confirm(QStringLiteral("Album"))) << row.what;
        EXPECT_EQ(warnings_.shown, std::vector<int>{kInvalidRange}) << row.what;
        EXPECT_EQ(FocusedControl(), QString::fromUtf8(row.focus)) << row.what;
    }
}

// The low four bits choose the pages: 1 all, 2 range, 4 current, 8 marked. Above them 0x10 gives
// subset 0, 0x20 subset 2 and 0x40 subset 1. So 0x24 is the current page with subset 2. In 0x91
// the bit 0x80 is set as well and changes neither choice.
TEST_F(ExportDialogTest, TheInitialFlagsChooseThePagesWithAnEmptyRange)
{
    struct Row {
        int flags;
        const char* checked;
        int subset;
    };
    for (const Row& row : {Row{0x12, "rangePages", 0}, Row{0x24, "currentPage", 2}, Row{0x48, "markedPages", 1},
                           Row{0x91, "allPages", 0}}) {
        Show(false, row.flags);
        EXPECT_TRUE(Control<QRadioButton>(row.checked)->isChecked()) << row.flags;
        EXPECT_EQ(Control<QComboBox>("subsetList")->currentIndex(), row.subset) << row.flags;
        QLineEdit* range = Control<QLineEdit>("rangeEdit");
        EXPECT_TRUE(range->text().isEmpty()) << row.flags;
        // The field is open to typing just for the row that chooses a range.
        EXPECT_EQ(range->isEnabled(), row.flags == 0x12) << row.flags;
    }
}

TEST_F(ExportDialogTest, OkHandsOverThePagesTheTypeAndTheName)
{
    Show(true);
    dialog_->SetFilterIndex(1);
    ChoosePages("rangePages", QStringLiteral("2,4-6"), 1);
    Click(Control<QCheckBox>("cropMarks"));
    ASSERT_TRUE(Confirm(QStringLiteral("Reis.jpg")));
    // The starting values differ from the expected ones, so a value the dialog did not fill in
    // would show.
    int followUp = -1;
    int flags = 0;
    QString range;
    int cropMarks = -1;
    dialog_->GetExportSettings(&followUp, &flags, &range, &cropMarks);
    EXPECT_EQ(followUp, 0);
    // 0x42 is 0x40 for the even subset and 0x02 for the range, in the same bits the dialog takes
    // at its start.
    EXPECT_EQ(flags, 0x42);
    // The range comes back as typed. It is not reduced to pages 2, 4 and 6; the subset travels in
    // the flags.
    EXPECT_EQ(range, QStringLiteral("2,4-6"));
    EXPECT_EQ(cropMarks, 1);
    EXPECT_EQ(dialog_->GetFilterIndex(), 1);
    EXPECT_EQ(dialog_->GetChosenFolder(), Folder());
    EXPECT_EQ(dialog_->GetChosenFileName(), "Reis.jpg");
}

// The stored choice is 1 for the layout program and 2 for the proof program, whatever their place
// in the list. The box is ticked just when the stored program is among those installed; otherwise
// the first entry is shown with the box clear, and with no program at all both controls are
// disabled.
TEST_F(ExportDialogTest, TheFollowUpListOffersTheInstalledProgramsAndShowsTheLastChoice)
{
    struct Row {
        const char* what;
        bool layout;
        bool proof;
        std::optional<std::uint32_t> stored;
        QStringList entries;
        int selected;
        bool checked;
    };
    const QString layout = QStringLiteral("Orbeck ORPLayout");
    const QString proof = QStringLiteral("Orbeck Galleyon EX");
    const Row rows[] = {
        {"neither installed", false, false, 1u, {}, -1, false},
        {"layout only, stored layout", true, false, 1u, {layout}, 0, true},
        {"layout only, stored proof", true, false, 2u, {layout}, 0, false},
        {"layout only, nothing stored", true, false, std::nullopt, {layout}, 0, false},
        {"proof only, stored proof", false, true, 2u, {proof}, 0, true},
        {"both, stored proof", true, true, 2u, {layout, proof}, 1, true},
    };
    for (const Row& row : rows) {
        // The rows share the program folder and the settings, so what the previous row installed
        // or chose is cleared first.
        QDir(ProgramFolder()).removeRecursively();
        DeleteRegKey(platform::RegHive::User, RegKeyPath("Export"));
        WriteMachineString(kLayoutKey, "AppPath", "");
        WriteMachineString(kProofKey, "Path", "");
        if (row.layout)
            Install(kLayoutKey, "AppPath", "ORPLayout.exe");
        if (row.proof)
            Install(kProofKey, "Path", "GalleyonEX.exe");
        // Without a stored choice the setting stays absent, as the key was deleted above.
        if (row.stored) {
            ASSERT_TRUE(SetExportSelectApp(static_cast<int>(*row.stored)));
        }
        Show();
        auto* list = Control<QComboBox>("followUpList");
        auto* box = Control<QCheckBox>("runAfterExport");
        EXPECT_EQ(FollowUpEntries(), row.entries) << row.what;
        EXPECT_EQ(list->currentIndex(), row.selected) << row.what;
        EXPECT_EQ(box->isChecked(), row.checked) << row.what;
        EXPECT_EQ(list->isEnabled(), !row.entries.isEmpty()) << row.what;
        EXPECT_EQ(box->isEnabled(), !row.entries.isEmpty()) << row.what;

        // The choice is remembered at the confirmation, even of a name then
        // refused.
        const int expected = row.checked ? (list->currentText() == layout ? 1 : 2) : 0;
        EXPECT_FALSE(Confirm(QStringLiteral("a/b"))) << row.what;
        EXPECT_EQ(GetExportSelectApp(), expected) << row.what;
        // The same dialog is confirmed again with a good name, and the value handed over must
        // agree with the one remembered.
        ASSERT_TRUE(Confirm(QStringLiteral("Album"))) << row.what;
        int followUp = -1;
        int flags = 0;
        QString range;
        int cropMarks = 0;
        dialog_->GetExportSettings(&followUp, &flags, &range, &cropMarks);
        EXPECT_EQ(followUp, expected) << row.what;
    }
}

// With both programs installed the proof program is at index 1 of the list but is stored as 2, so
// the position must not be stored in its place.
TEST_F(ExportDialogTest, ChoosingTheProgramAndTheBoxDecidesTheFollowUp)
{
    Install(kLayoutKey, "AppPath", "ORPLayout.exe");
    Install(kProofKey, "Path", "GalleyonEX.exe");
    Show();
    Click(Control<QCheckBox>("runAfterExport"));
    Control<QComboBox>("followUpList")->setCurrentIndex(1);
    ASSERT_TRUE(Confirm(QStringLiteral("Album")));
    EXPECT_EQ(GetExportSelectApp(), 2);
}

// The setting is on in the user's settings before the first round. Where crop marks are not
// available the box must be clear and disabled in spite of it, and the export is told 0.
TEST_F(ExportDialogTest, CropMarksAreReadOnlyWhileAvailable)
{
    ASSERT_TRUE(WriteRegDword(platform::RegHive::User, RegKeyPath("Export"), "Tombo", 1));
    for (bool available : {true, false}) {
        Show(available);
        auto* box = Control<QCheckBox>("cropMarks");
        EXPECT_EQ(box->isEnabled(), available);
        EXPECT_EQ(box->isChecked(), available);
        ASSERT_TRUE(Confirm(QStringLiteral("Album")));
        int followUp = 0;
        int flags = 0;
        QString range;
        // Starts at -1, so that a 0 can have come from the dialog alone.
        int cropMarks = -1;
        dialog_->GetExportSettings(&followUp, &flags, &range, &cropMarks);
        EXPECT_EQ(cropMarks, available ? 1 : 0);
    }
}

}  // namespace
