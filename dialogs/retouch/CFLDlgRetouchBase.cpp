/*
 * Runs the shared walk through the selected photo frames. The first show builds the subclass's
 * controls and loads the first target; loading makes a copy of the frame, rebuilds a small picture
 * from it and keeps that as the unfiltered source for each later preview. OK validates and writes
 * through the subclass's hooks, Cancel skips, and both then advance until no target is left. The
 * panes only borrow the pictures held here, so they are detached before a picture is released.
 */
#include "dialogs/retouch/CFLDlgRetouchBase.h"

#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/RebuildFlags.h"
#include "platform/gfx/Bitmap.h"
#include "view/imaging/ImagingHelpers.h"
#include "widgets/CFLCtrlImageViewer.h"
#include "widgets/OkCancelButtons.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kPaneWidth = 240;
constexpr int kPaneHeight = 220;

// Keeps the wait cursor up while a target loads, also when it throws.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Null stays null. The result has its own owner, so filtering the after picture leaves the source
// and the before picture as they were.
std::shared_ptr<gfx::Bitmap> Copy(const std::shared_ptr<gfx::Bitmap>& bitmap)
{
    return bitmap ? std::shared_ptr<gfx::Bitmap>(CloneBitmap(bitmap.get())) : nullptr;
}

CFLCtrlImageViewer* MakePane(int id, QWidget* parent)
{
    auto* pane = new CFLCtrlImageViewer(parent);
    pane->setObjectName(QString::number(id));
    pane->setMinimumSize(kPaneWidth, kPaneHeight);
    return pane;
}

}  // namespace

CFLDlgRetouchBase::CFLDlgRetouchBase(const QString& caption, QWidget* parent)
    : QDialog(parent)
    , caption_(caption)
{
    setModal(true);
    setWindowTitle(caption);
    beforePane_ = MakePane(1052, this);
    afterPane_ = MakePane(1053, this);
    applyToAll_ = new QCheckBox(QStringLiteral("Toep&assen op alle geselecteerde foto's"), this);
    applyToAll_->setObjectName(QStringLiteral("1272"));
    resetButton_ = new QPushButton(QStringLiteral("&Reset"), this);
    resetButton_->setObjectName(QStringLiteral("5"));
    auto* okCancel = new OkCancelButtons(this);
    okButton_ = okCancel->Ok();
    okButton_->setObjectName(QStringLiteral("1"));
    // The cancel button is found by its reject role, as only the OK button is asked for by name
    // here. The loop has to find one, because the pointer is used right after it.
    for (QAbstractButton* button : okCancel->buttons()) {
        if (okCancel->buttonRole(button) == QDialogButtonBox::RejectRole)
            cancelButton_ = static_cast<QPushButton*>(button);
    }
    cancelButton_->setObjectName(QStringLiteral("2"));

    auto* panes = new QGridLayout;
    panes->addWidget(new QLabel(QStringLiteral("Voor:"), this), 0, 0);
    panes->addWidget(beforePane_, 1, 0);
    panes->addWidget(new QLabel(QStringLiteral("Na:"), this), 0, 1);
    panes->addWidget(afterPane_, 1, 1);

    // Left empty here: the subclass fills it in SetUpValueControls, and its place in the outer
    // layout puts those controls between the panes and the check box.
    valueLayout_ = new QVBoxLayout;
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(resetButton_);
    buttons->addStretch();
    buttons->addWidget(okCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panes);
    layout->addLayout(valueLayout_);
    layout->addWidget(applyToAll_);
    layout->addLayout(buttons);

    connect(resetButton_, &QPushButton::clicked, this, &CFLDlgRetouchBase::OnReset);
}

// Members are destroyed right after this body, but the panes, as child widgets, only later in the
// QWidget destructor, so they would outlive the pictures they point to.
CFLDlgRetouchBase::~CFLDlgRetouchBase()
{
    // The panes hold plain pointers to the pictures released below.
    beforePane_->SetImage(nullptr);
    afterPane_->SetImage(nullptr);
}

void CFLDlgRetouchBase::SetTargetImages(std::vector<CFLAbstractTracker*> targets)
{
    if (targets.empty())
        return;
    targets_ = std::move(targets);
    current_ = 0;
}

CFLAbstractTracker* CFLDlgRetouchBase::CurrentTarget() const
{
    return current_ < targets_.size() ? targets_[current_] : nullptr;
}

// Set-up waits for the first show because virtual calls from the base constructor would not reach
// the subclass, and the targets are handed over after construction. Showing the dialog again does
// not repeat it.
void CFLDlgRetouchBase::showEvent(QShowEvent* event)
{
    if (!initialised_)
        InitDialog();
    QDialog::showEvent(event);
}

void CFLDlgRetouchBase::InitDialog()
{
    initialised_ = true;
    const WaitCursor wait;
    // Must come before the load, which puts the target's values into these controls.
    SetUpValueControls();
    if (targets_.size() == 1)
        applyToAll_->hide();
    if (CurrentTarget())
        LoadCurrentTarget();
}

int CFLDlgRetouchBase::PreviewRebuildFlags() const
{
    return kRebuildCropAndCutOut | kRebuildSoftEdge | kRebuildTransparency;
}

void CFLDlgRetouchBase::PrepareCopy(CFLAbstractTracker&) {}

// The panes let go first, since they keep plain pointers to the bitmaps reset below.
void CFLDlgRetouchBase::ClearPreview()
{
    beforePane_->SetImage(nullptr);
    afterPane_->SetImage(nullptr);
    previewTracker_.reset();
    afterBitmap_.reset();
    sourceBitmap_.reset();
    beforeBitmap_.reset();
}

// Needs a current target, which both callers check first. The values are shown and the title
// updated even when the copy or its picture fails.
void CFLDlgRetouchBase::LoadCurrentTarget()
{
    CFLAbstractTracker* target = CurrentTarget();
    ClearPreview();
    previewTracker_ = target->Clone(0);
    if (previewTracker_) {
        PrepareCopy(*previewTracker_);
        FlSize size{kPreviewSize, kPreviewSize};
        std::shared_ptr<gfx::Bitmap> picture;
        // A picture that cannot be had (its files deleted) leaves both panes
        // empty; the values can still be set.
        if (previewTracker_->RebuildImage(kLoadForScreen, &size, PreviewRebuildFlags()) == 1
            && previewTracker_->GetBitmap(&picture) == 1 && picture) {
            // The source stays unfiltered so that every update starts afresh and filters do not
            // pile up. The after picture is filtered with the copy's own values and then
            // duplicated as the before picture, so both panes start out equal; if that filter
            // fails, both stay empty.
            sourceBitmap_ = Copy(picture);
            afterBitmap_ = Copy(picture);
            if (afterBitmap_ && FilterPreview(&afterBitmap_, false))
                beforeBitmap_ = Copy(afterBitmap_);
            else
                afterBitmap_.reset();
        }
    }
    ShowPanes();
    ShowTargetValues(*target);
    UpdateTitle();
}

void CFLDlgRetouchBase::ShowPanes()
{
    beforePane_->SetImage(beforeBitmap_.get());
    afterPane_->SetImage(afterBitmap_.get());
    beforePane_->update();
    afterPane_->update();
}

void CFLDlgRetouchBase::UpdatePreview()
{
    // Detached before the reassignment below, which may free the bitmap the pane still points to.
    // Without a source the copy is null, no filter runs and the pane stays empty.
    afterPane_->SetImage(nullptr);
    afterBitmap_ = Copy(sourceBitmap_);
    if (afterBitmap_ && !FilterPreview(&afterBitmap_, true))
        afterBitmap_.reset();
    afterPane_->SetImage(afterBitmap_.get());
    afterPane_->update();
}

// The second of three targets gives the caption followed by " - (2/3)"; a single target keeps the
// plain caption.
void CFLDlgRetouchBase::UpdateTitle()
{
    if (targets_.size() < 2)
        return;
    setWindowTitle(QStringLiteral("%1 - (%2/%3)").arg(caption_).arg(counter_).arg(targets_.size()));
}

// Changes only the dialog's values and the preview; the frame itself is written on OK.
void CFLDlgRetouchBase::OnReset()
{
    ResetValues();
    UpdatePreview();
}

// With three targets current_ goes 0, 1, 2, and at 3 CurrentTarget returns null, which ends the
// walk. Nothing is loaded then, so the last preview and title stay as they are.
bool CFLDlgRetouchBase::Advance()
{
    ++current_;
    ++counter_;
    if (!CurrentTarget())
        return false;
    const WaitCursor wait;
    LoadCurrentTarget();
    return true;
}

void CFLDlgRetouchBase::accept()
{
    if (!CurrentTarget()) {
        QDialog::accept();
        return;
    }
    if (!ValidateValues())
        return;
    applied = 1;
    if (applyToAll_->isChecked()) {
        // Starts at the current target: with five targets and the walk at index 2, indexes 2 to 4
        // are written, and the first two keep what was decided for them earlier.
        for (std::size_t i = current_; i < targets_.size(); ++i)
            ApplyToTarget(*targets_[i]);
        QDialog::accept();
        return;
    }
    ApplyToTarget(*CurrentTarget());
    if (!Advance())
        QDialog::accept();
}

// The order of the tests matters, because Advance moves the walk and must run only when the dialog
// may stay open. Closing here gives the rejected result even if earlier targets were written, so
// `applied` is what tells whether anything changed.
void CFLDlgRetouchBase::reject()
{
    if (applyToAll_->isChecked() || !CurrentTarget() || !Advance())
        QDialog::reject();
}
