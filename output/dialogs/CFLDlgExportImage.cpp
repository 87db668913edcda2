/*
 * Shows Qt's file dialog embedded beside a panel of export choices and turns a confirmed name into
 * settings the caller can read. The constructor builds the widgets, then fills them from the
 * stored preferences and the installed programs. On confirmation the name check copies the
 * widgets' state into the members, tests name, folder and pages, and asks before overwriting. The
 * getters return those members, so they hold the user's choices only after a confirmation.
 */
#include "output/dialogs/CFLDlgExportImage.h"

#include "common/PathStrings.h"
#include "common/Preferences.h"
#include "common/RegistryAccess.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "common/UserQuestions.h"
#include "output/CFLORPLayoutAgent.h"
#include "output/CFLTambrelAgent.h"
#include "output/ExportNaming.h"
#include "output/ExportSettings.h"
#include "output/OutputPageList.h"
#include "output/OutputStringIds.h"
#include "output/dialogs/ExportFileDialog.h"
#include "output/dialogs/NameFilters.h"
#include "output/dialogs/PageChoice.h"
#include "widgets/NameLimits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cstdint>

namespace {

QString ProgramName(int stringId)
{
    // Any id other than the layout program's gives the proof program's name. The built-in names
    // stand in when the string table has none.
    return stringId == kStringLayoutProgram ? LoadStringOr(kStringLayoutProgram, "Orbeck ORPLayout")
                                            : LoadStringOr(kStringProofProgram, "Orbeck Galleyon EX");
}

// Characters, not bytes or UTF-16 units.
qsizetype CharacterCount(const QString& text)
{
    // UCS-4 holds one element per code point: an emoji outside the basic plane counts as 1 here
    // but as 2 in QString::size(). A letter followed by a separate combining accent still counts
    // as 2.
    return text.toUcs4().size();
}

}  // namespace

CFLDlgExportImage::CFLDlgExportImage(const CFLJobController& controller, const std::string& initialFolder,
                                     const std::string& initialFileName, int followUp, int flags,
                                     bool cropMarksAvailable, QFileDialog::Options extraOptions,
                                     const QString& filter, QWidget* parent)
    : QDialog(parent), followUp_(followUp), flags_(flags)
{
    fileDialog_ = new ExportFileDialog(QString::fromStdString(initialFolder), extraOptions, this);
    fileDialog_->setObjectName(QStringLiteral("fileDialog"));
    fileDialog_->setNameFilters(NameFiltersFromTable(filter));
    if (!initialFileName.empty())
        fileDialog_->selectFile(QString::fromStdString(initialFileName));
    // The check is in place before the dialog can be confirmed; its false answer is what keeps a
    // refused name from closing the dialog.
    fileDialog_->SetNameCheck([this] { return OnFileNameOK(); });
    // The file dialog is a child widget here, so its own closing would leave this outer dialog
    // open; both outcomes are passed on.
    connect(fileDialog_, &QFileDialog::accepted, this, &QDialog::accept);
    connect(fileDialog_, &QFileDialog::rejected, this, &QDialog::reject);
    BuildLayout(controller, cropMarksAvailable);
    // Runs after BuildLayout because it fills the widgets created there.
    OnInitDialog(flags, cropMarksAvailable);
}

CFLDlgExportImage::~CFLDlgExportImage() = default;

void CFLDlgExportImage::BuildLayout(const CFLJobController& controller, bool cropMarksAvailable)
{
    auto* panel = new QWidget(this);
    auto* followUpGroup = new QGroupBox(panel);
    runAfterBox_ = new QCheckBox(QStringLiteral("Toepassing automatisch na exporteren uitvoeren:"), followUpGroup);
    runAfterBox_->setObjectName(QStringLiteral("runAfterExport"));
    followUpList_ = new QComboBox(followUpGroup);
    followUpList_->setObjectName(QStringLiteral("followUpList"));
    auto* followUpColumn = new QVBoxLayout(followUpGroup);
    followUpColumn->addWidget(runAfterBox_);
    followUpColumn->addWidget(followUpList_);

    pageChoice_ = new PageChoice({"Pagina's:", "Alle", "Bereik   (bijvoorbeeld:1,2,5,6-8)", "Huidige pagina",
                                  "Alleen gemarkeerde pagina's", "Paginasubset:"},
                                 controller, panel);
    cropMarksBox_ = new QCheckBox(QStringLiteral("Snijlijn"), panel);
    cropMarksBox_->setObjectName(QStringLiteral("cropMarks"));
    cropMarksBox_->setEnabled(cropMarksAvailable);

    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->addWidget(followUpGroup);
    panelColumn->addWidget(pageChoice_);
    panelColumn->addWidget(cropMarksBox_);
    panelColumn->addStretch(1);

    auto* row = new QHBoxLayout(this);
    row->addWidget(fileDialog_, 1);
    row->addWidget(panel);
}

void CFLDlgExportImage::OnInitDialog(int flags, bool cropMarksAvailable)
{
    // Each entry carries its string id as item data. ChosenFollowUp reads that id, not the row,
    // since the row depends on which programs are installed: the proof program is row 1 beside the
    // layout program but row 0 alone.
    if (CFLORPLayoutAgent().IsInstalled())
        followUpList_->addItem(ProgramName(kStringLayoutProgram), kStringLayoutProgram);
    if (CFLTambrelAgent().IsInstalled())
        followUpList_->addItem(ProgramName(kStringProofProgram), kStringProofProgram);
    const bool offered = followUpList_->count() > 0;
    runAfterBox_->setEnabled(offered);
    followUpList_->setEnabled(offered);
    followUp_ = GetExportSelectApp();
    if (offered)
        SelectStoredFollowUp();

    pageChoice_->SetFlags(flags);

    if (cropMarksAvailable) {
        // Starts at 0 so that the box stays unticked when nothing has been stored.
        std::uint32_t cropMarks = 0;
        ReadRegDword(platform::RegHive::User, RegKeyPath("Export"), ExportSettings::kCropMarksValue, &cropMarks);
        cropMarksBox_->setChecked(cropMarks != 0);
    }
}

void CFLDlgExportImage::SelectStoredFollowUp()
{
    QString name;
    if (followUp_ == kFollowUpLayout)
        name = ProgramName(kStringLayoutProgram);
    else if (followUp_ == kFollowUpProof)
        name = ProgramName(kStringProofProgram);
    // A program no longer offered leaves the first entry chosen but not run.
    const int found = name.isEmpty() ? -1 : followUpList_->findText(name, Qt::MatchStartsWith);
    // With both programs listed and the proof program stored, row 1 is shown and the box ticked.
    // With no program stored, the name is empty, the search is skipped, and row 0 is shown with
    // the box unticked.
    followUpList_->setCurrentIndex(found >= 0 ? found : 0);
    runAfterBox_->setChecked(found >= 0);
}

// All four pointers must be valid, as each is written without a test.
void CFLDlgExportImage::GetExportSettings(int* followUp, int* flags, QString* rangeText, int* cropMarks) const
{
    *followUp = followUp_;
    *flags = flags_;
    *rangeText = rangeText_;
    *cropMarks = cropMarks_ ? 1 : 0;
}

void CFLDlgExportImage::SetFilterIndex(int index)
{
    // The index counts from 1, the list from 0: with two filters, 2 selects filters[1], while 0
    // and 3 change nothing.
    const QStringList filters = fileDialog_->nameFilters();
    if (index >= 1 && index <= filters.size())
        fileDialog_->selectNameFilter(filters[index - 1]);
}

int CFLDlgExportImage::GetFilterIndex() const
{
    // The added 1 matches SetFilterIndex, so a value read here can be handed back there.
    return fileDialog_->SelectedFilterIndex() + 1;
}

void CFLDlgExportImage::SetTitle(const QString& title)
{
    setWindowTitle(title);
}

int CFLDlgExportImage::ChosenFollowUp() const
{
    // The list always shows some entry when it has any, so the tick box alone decides whether a
    // program runs.
    if (!runAfterBox_->isChecked())
        return kFollowUpNone;
    const int stringId = followUpList_->currentData().toInt();
    if (stringId == kStringLayoutProgram)
        return kFollowUpLayout;
    return stringId == kStringProofProgram ? kFollowUpProof : kFollowUpNone;
}

bool CFLDlgExportImage::OnFileNameOK()
{
    // Remembered at every confirmation, also of a name then refused.
    followUp_ = ChosenFollowUp();
    // Stored before the checks, so the preference changes even when the name is refused below.
    SetExportSelectApp(followUp_);
    flags_ = pageChoice_->ChosenFlags();
    rangeText_ = pageChoice_->GetRangeText();
    cropMarks_ = cropMarksBox_->isChecked();

    const std::string shown = fileDialog_->directory().absolutePath().toStdString();
    const std::string typed = fileDialog_->TypedName().toStdString();
    chosenFolder_ = shown;
    chosenFileName_ = typed;
    // A path typed whole names its own folder; the checks below are of the
    // name and the folder the files go in.
    if (!ResolveExportName(shown, typed, &chosenFolder_, &chosenFileName_))
        return RefuseName(kStringInvalidPath, "Ongeldig pad.");
    // Counts the resolved name, not the typed text, so a long absolute path with a short last part
    // passes this test and is measured by the folder test instead.
    if (CharacterCount(QString::fromStdString(chosenFileName_)) > kMaxNameLength)
        return RefuseName(kStringFileNameTooLong, "Voer een bestandsnaam van maximaal 32 tekens in.");
    if (CharacterCount(QString::fromStdString(chosenFolder_)) > kMaxTypedPathLength)
        return RefuseName(kStringPathTooLong, "Het opgegeven pad is te lang.");
    OutputPageList pages;
    if (!pageChoice_->CheckPages(&pages))
        return false;

    // The file type decides the paths looked up below, so it is read from the filter before the
    // loop.
    const bool jpeg = GetFilterIndex() == kJpegFilterIndex;
    for (std::uint16_t page : pages) {
        // With pages 1, 2 and 3 and files present for 2 and 3, page 1 is skipped, the question
        // comes at page 2, and an OK ends the loop without asking about 3.
        if (!DoesPathExistStd(MakeExportFilePath(chosenFolder_, chosenFileName_, page, jpeg)))
            continue;
        // One answer covers every page.
        if (!UserQuestions::AskOkCancel(kStringFileExists)) {
            fileDialog_->NameField()->setFocus();
            return false;
        }
        break;
    }
    // Reached only by an accepted name, so a refused one does not change the folder remembered for
    // the next export.
    SaveLastFolder(RegKeyPath("Export"), chosenFolder_);
    return true;
}

bool CFLDlgExportImage::RefuseName(int stringId, const char* fallback)
{
    // The false result lets OnFileNameOK warn and refuse in a single return statement.
    UserMessages::ShowWarning(stringId, fallback);
    if (QLineEdit* field = fileDialog_->NameField())
        field->setFocus();
    return false;
}
