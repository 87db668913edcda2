/*
 * Runs the page set-up of a free-layout job, where the page style and the paper together decide
 * which page counts can be chosen. A change of either refills the count list, and choosing the
 * last paper entry first opens the user paper sizes dialog. The paper list carries catalogue
 * indexes as item data, and the chosen paper is looked up through them each time it is needed. OK
 * turns that paper into the final page size and keeps a copy, from which the paper answer is read
 * afterwards.
 */
#include "dialogs/CFLDlgFreeMount.h"

#include "common/RegistryAccess.h"
#include "common/SizeHelpers.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "dialogs/BackgroundChoiceGroup.h"
#include "dialogs/CFLDlgUserDefined.h"
#include "dialogs/DialogStringIds.h"
#include "model/CFLPaperInfoMgr.h"
#include "model/PageLimits.h"
#include "platform/gfx/PictureResource.h"
#include "widgets/OkCancelButtons.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The highest class PaperClass answers; papers in it are offered as single pages only.
constexpr int kSpreadlessClass = 2;
// Item data of the "user-defined" entry, and also the answer when no row is current.
constexpr int kNoPaper = -1;

constexpr int kPreviewPortraitSingle = 264;
constexpr int kPreviewLandscapeSingle = 265;
constexpr int kPreviewPortraitDouble = 266;
constexpr int kPreviewLandscapeDouble = 267;

// One runner shared by all page set-ups. It can't be a member set later, because the constructor
// may already open the user paper sizes dialog.
CFLDlgFreeMount::UserPaperDialogRunner& UserPaperRunner()
{
    static CFLDlgFreeMount::UserPaperDialogRunner runner;
    return runner;
}

// Negative sizes are raised to 0 before the cast, as -1 would otherwise become a huge unsigned
// number. The clamp puts any class above 2 in with the spreadless papers.
int PaperClass(const CFLPaperInfo& paper)
{
    return std::clamp(GetPaperSizeClass(static_cast<unsigned>(std::max(paper.GetSizeX(), 0)),
                                        static_cast<unsigned>(std::max(paper.GetSizeY(), 0))),
                      0, kSpreadlessClass);
}

// The preview picture, scaled to the control less two pixels each side,
// aspect kept, centred.
class PagePreview : public QWidget {
public:
    explicit PagePreview(QWidget* parent) : QWidget(parent) { setMinimumSize(120, 94); }

    void SetPicture(int id)
    {
        picture_ = gfx::LoadPictureResource(id);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // A null picture has no width or height, so the scale below would divide by zero.
        if (picture_.isNull())
            return;
        const QRect room = rect().adjusted(2, 2, -2, -2);
        // The tighter direction sets the scale: a 232 x 90 picture in a 116 x 90 room gives
        // min(0.5, 1.0) = 0.5 and is drawn at 116 x 45. The lower bound of 1 keeps a very thin
        // picture from vanishing.
        const double scale = std::min(static_cast<double>(room.width()) / picture_.width(),
                                      static_cast<double>(room.height()) / picture_.height());
        const int width = std::max(1, static_cast<int>(picture_.width() * scale));
        const int height = std::max(1, static_cast<int>(picture_.height() * scale));
        QRect target(0, 0, width, height);
        target.moveCenter(room.center());
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, picture_);
    }

private:
    QImage picture_;
};

}  // namespace

// The order matters: the fill methods need the widgets from BuildLayout, and FillPageCounts needs
// a selected paper. FillPapers blocks the list's signals, so OnPaperChange doesn't run and the
// page counts have to be filled here.
CFLDlgFreeMount::CFLDlgFreeMount(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Freemount"));
    BuildLayout();
    UpdatePreview();
    FillPapers();
    // A single row is the "user-defined" entry alone, meaning that no paper has a name to show.
    if (paperBox_->count() == 1)
        DefineUserPapers();
    FillPageCounts();
}

CFLDlgFreeMount::~CFLDlgFreeMount() = default;

std::string CFLDlgFreeMount::LastFolderKey() { return RegKeyPath("FreeMount"); }

void CFLDlgFreeMount::SetUserPaperDialogRunner(UserPaperDialogRunner runner)
{
    UserPaperRunner() = std::move(runner);
}

void CFLDlgFreeMount::BuildLayout()
{
    auto* styleGroup = new QGroupBox(QStringLiteral(" Weergavestijl: "), this);
    singleButton_ = new QRadioButton(QStringLiteral("&Enkele pagina"), styleGroup);
    singleButton_->setObjectName(QStringLiteral("singlePage"));
    singleButton_->setChecked(true);
    doubleButton_ = new QRadioButton(QStringLiteral("&Dubbel"), styleGroup);
    doubleButton_->setObjectName(QStringLiteral("doublePage"));
    auto* styleLayout = new QHBoxLayout(styleGroup);
    styleLayout->addWidget(singleButton_);
    styleLayout->addWidget(doubleButton_);
    // The signal is clicked, not toggled, because setChecked doesn't emit it: SetDoubleView can
    // set both buttons from code without coming back here. The view is set first since
    // FillPageCounts reads it.
    connect(singleButton_, &QRadioButton::clicked, this, [this] {
        SetDoubleView(false);
        FillPageCounts();
    });
    connect(doubleButton_, &QRadioButton::clicked, this, [this] {
        SetDoubleView(true);
        FillPageCounts();
    });

    paperBox_ = new QComboBox(this);
    paperBox_->setObjectName(QStringLiteral("paperCombo"));
    connect(paperBox_, &QComboBox::currentIndexChanged, this, &CFLDlgFreeMount::OnPaperChange);
    auto* paperLabel = new QLabel(QStringLiteral("Formaat:"), this);
    paperLabel->setBuddy(paperBox_);

    auto* orientationGroup = new QGroupBox(QStringLiteral(" Afdruk&stand: "), this);
    landscapeButton_ = new QRadioButton(QStringLiteral("&Liggend"), orientationGroup);
    landscapeButton_->setObjectName(QStringLiteral("landscape"));
    landscapeButton_->setChecked(true);
    portraitButton_ = new QRadioButton(QStringLiteral("St&aand"), orientationGroup);
    portraitButton_->setObjectName(QStringLiteral("portrait"));
    // The two buttons exclude each other, so choosing either one toggles this one and a single
    // connection covers both directions.
    connect(portraitButton_, &QRadioButton::toggled, this, &CFLDlgFreeMount::UpdatePreview);
    preview_ = new PagePreview(orientationGroup);
    preview_->setObjectName(QStringLiteral("preview"));
    auto* orientationLayout = new QHBoxLayout(orientationGroup);
    auto* orientationRadios = new QVBoxLayout;
    orientationRadios->addWidget(landscapeButton_);
    orientationRadios->addWidget(portraitButton_);
    orientationRadios->addStretch(1);
    orientationLayout->addLayout(orientationRadios);
    orientationLayout->addWidget(preview_, 1);

    auto* paperGroup = new QGroupBox(QStringLiteral(" Papier: "), this);
    auto* paperRow = new QHBoxLayout;
    paperRow->addWidget(paperLabel);
    paperRow->addWidget(paperBox_, 1);
    auto* paperLayout = new QVBoxLayout(paperGroup);
    paperLayout->addWidget(styleGroup);
    paperLayout->addLayout(paperRow);
    paperLayout->addWidget(orientationGroup);

    auto* pagesGroup = new QGroupBox(QStringLiteral(" Aa&ntal pagina's: "), this);
    pagesBox_ = new QComboBox(pagesGroup);
    pagesBox_->setObjectName(QStringLiteral("pageCountCombo"));
    connect(pagesBox_, &QComboBox::currentIndexChanged, this, &CFLDlgFreeMount::ReadPageCount);
    auto* pagesLayout = new QHBoxLayout(pagesGroup);
    pagesLayout->addWidget(pagesBox_);
    pagesLayout->addWidget(new QLabel(QStringLiteral("pagina[s]"), pagesGroup));
    pagesLayout->addStretch(1);

    background_ = new BackgroundChoiceGroup(this, LastFolderKey());
    background_->setObjectName(QStringLiteral("background"));

    auto* buttons = new OkCancelButtons(this);
    okButton_ = buttons->Ok();
    connect(background_, &BackgroundChoiceGroup::OkAllowedChanged, okButton_, &QPushButton::setEnabled);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(paperGroup);
    layout->addWidget(pagesGroup);
    layout->addWidget(background_);
    layout->addWidget(buttons);
}

// Unnamed papers get no row but still use up an index, so the item data, not the row, identifies a
// paper. With three standard papers of which the second is unnamed, the rows carry 0 and 2, and
// the first custom paper carries 3.
void CFLDlgFreeMount::FillPapers()
{
    const QSignalBlocker quiet(paperBox_);
    paperBox_->clear();
    if (const CFLPaperInfoMgr* papers = CFLPaperInfoMgr::GetInstance()) {
        int index = 0;
        for (const auto* list : {&papers->standardPapers, &papers->customPapers}) {
            for (const CFLPaperInfo& paper : *list) {
                if (!paper.GetPaperName().empty())
                    paperBox_->addItem(QString::fromStdString(paper.GetPaperName()), index);
                ++index;
            }
        }
    }
    paperBox_->addItem(LoadString(kStringUserDefinedEntry), kNoPaper);
    paperBox_->setCurrentIndex(0);
}

int CFLDlgFreeMount::GetPaperIndex() const
{
    return paperBox_->currentIndex() < 0 ? kNoPaper : paperBox_->currentData().toInt();
}

// Undoes the running index of FillPapers: with 3 standard papers, index 4 is custom paper 4 - 3 =
// 1. The pointer leads into the manager's own lists, so use it before they are loaded again.
const CFLPaperInfo* CFLDlgFreeMount::ChosenPaper() const
{
    const CFLPaperInfoMgr* papers = CFLPaperInfoMgr::GetInstance();
    const int index = GetPaperIndex();
    if (!papers || index < 0)
        return nullptr;
    const auto standardCount = static_cast<int>(papers->standardPapers.size());
    if (index < standardCount)
        return &papers->standardPapers[static_cast<std::size_t>(index)];
    const int custom = index - standardCount;
    if (custom < static_cast<int>(papers->customPapers.size()))
        return &papers->customPapers[static_cast<std::size_t>(custom)];
    return nullptr;
}

void CFLDlgFreeMount::OnPaperChange()
{
    // The page counts are filled only after the dialog has settled which paper is selected.
    if (GetPaperIndex() == kNoPaper)
        DefineUserPapers();
    FillPageCounts();
}

void CFLDlgFreeMount::DefineUserPapers()
{
    CFLDlgUserDefined dialog(this);
    const UserPaperDialogRunner& runner = UserPaperRunner();
    const int result = runner ? runner(dialog) : dialog.exec();
    CFLPaperInfoMgr* papers = CFLPaperInfoMgr::GetInstance();
    // Without a paper manager there is nothing to reload, so this ends like Cancel. The blocker
    // keeps the new selection from calling OnPaperChange again; both callers fill the page counts
    // themselves once this returns.
    if (result != QDialog::Accepted || !papers) {
        const QSignalBlocker quiet(paperBox_);
        paperBox_->setCurrentIndex(0);
        return;
    }
    papers->LoadCustomPapers();
    FillPapers();
    const int chosen = dialog.GetChosenIndex();
    // The dialog counts custom papers from 0, while the list counts them after the standard ones:
    // with 3 standard papers, choice 1 is looked up as 4. No choice, or a paper without a row,
    // gives -1, which becomes the first row below.
    const int row = chosen < 0 ? -1 : paperBox_->findData(static_cast<int>(papers->standardPapers.size()) + chosen);
    const QSignalBlocker quiet(paperBox_);
    paperBox_->setCurrentIndex(std::max(row, 0));
}

// Starts the page count again from the first entry for the current paper and view. Without a paper
// the list stays empty and the count 0.
void CFLDlgFreeMount::FillPageCounts()
{
    const QSignalBlocker quiet(pagesBox_);
    pagesBox_->clear();
    pageCount_ = 0;
    const CFLPaperInfo* paper = ChosenPaper();
    if (!paper)
        return;
    const int paperClass = PaperClass(*paper);
    // This must come before the step is worked out, because it may switch the view back to single
    // pages.
    if (paperClass == kSpreadlessClass) {
        if (doubleView_) {
            UserMessages::ShowWarning(kStringNoSpreadOnPaper, nullptr);
            SetDoubleView(false);
        }
        doubleButton_->setEnabled(false);
    } else {
        doubleButton_->setEnabled(true);
    }
    // Spreads are offered by their pages, in even numbers: a limit of 5 lists 2 and 4 for spreads,
    // but 1 to 5 for single pages.
    const int step = doubleView_ ? 2 : 1;
    for (int count = step; count <= PageLimits::LimitForPaperClass(paperClass); count += step)
        pagesBox_->addItem(QString::number(count));
    pagesBox_->setCurrentIndex(0);
    // The blocked signal would have done this, so the count is read by hand.
    ReadPageCount();
}

// The list shows pages, but the stored count is in spreads when the view is double: "6" becomes 3.
// An empty list reads as 0.
void CFLDlgFreeMount::ReadPageCount()
{
    const int count = pagesBox_->currentText().toInt();
    pageCount_ = doubleView_ ? count / 2 : count;
}

// Changes the view without touching the page counts, which depend on it; callers fill them again
// afterwards. Checking one button is what clears the other, since Qt ignores unchecking the
// checked button of an exclusive pair.
void CFLDlgFreeMount::SetDoubleView(bool doubleView)
{
    doubleView_ = doubleView;
    singleButton_->setChecked(!doubleView);
    doubleButton_->setChecked(doubleView);
    UpdatePreview();
}

void CFLDlgFreeMount::UpdatePreview()
{
    const bool portrait = portraitButton_->isChecked();
    int picture = portrait ? kPreviewPortraitSingle : kPreviewLandscapeSingle;
    if (doubleView_)
        picture = portrait ? kPreviewPortraitDouble : kPreviewLandscapeDouble;
    static_cast<PagePreview*>(preview_)->SetPicture(picture);
}

int CFLDlgFreeMount::GetOrientation() const
{
    return portraitButton_->isChecked() ? kPaperPortrait : kPaperLandscape;
}

// Each refusal returns without calling QDialog::accept(), so the dialog stays open and paper_
// keeps its former value.
void CFLDlgFreeMount::accept()
{
    if (!background_->AcceptPathLength())
        return;
    const CFLPaperInfo* chosen = ChosenPaper();
    // Without a paper there is no page to make.
    if (!chosen)
        return;
    // FillPageCounts already leaves double view for such a paper; the same rule is checked again
    // before the width is doubled.
    if (doubleView_ && PaperClass(*chosen) == kSpreadlessClass) {
        UserMessages::ShowWarning(kStringNoSpreadOnPaper, nullptr);
        SetDoubleView(false);
        FillPageCounts();
        return;
    }
    // Works on a copy, so the manager's entry keeps its size. The sides are sorted first, which
    // makes the result independent of how the paper is stored. For 210 x 297, portrait gives 210 x
    // 297 and a portrait spread 420 x 297, while landscape gives 297 x 210 and a landscape spread
    // 594 x 210.
    CFLPaperInfo paper = *chosen;
    const std::int32_t shorter = std::min(paper.GetSizeX(), paper.GetSizeY());
    const std::int32_t longer = std::max(paper.GetSizeX(), paper.GetSizeY());
    const bool portrait = GetOrientation() == kPaperPortrait;
    paper.SetSizeX((portrait ? shorter : longer) * (doubleView_ ? 2 : 1));
    paper.SetSizeY(portrait ? longer : shorter);
    paper_ = paper;
    QDialog::accept();
}

// The sizes, name and unit come from the copy made by OK, while orientation and view style are
// read from the current choices. Sizes are multiplied by 10, so a width of 420 is handed out as
// 4200. The orientation is that of the single page: a portrait spread stays portrait even where it
// is wider than high.
int CFLDlgFreeMount::GetPaperInfo(JobPaperInfo* out) const
{
    if (!out)
        return 0;
    out->width = paper_.GetSizeX() * 10;
    out->height = paper_.GetSizeY() * 10;
    out->sizeName = paper_.GetPaperName();
    out->orientation = GetOrientation();
    out->viewStyle = GetViewStyle();
    out->unit = paper_.GetUnitType();
    return 1;
}

void CFLDlgFreeMount::GetBackgroundInfo(BgInfo* out) const { background_->GetBackgroundInfo(out); }
