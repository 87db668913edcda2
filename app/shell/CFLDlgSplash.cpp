/*
 * Places a check box and three buttons at fixed pixel positions over the painted start picture.
 * Each button passes its index to Choose, which records the answer and stores the check box's
 * state before it accepts the dialog.
 */
#include "app/shell/CFLDlgSplash.h"

#include "app/shell/StartPicture.h"
#include "common/Preferences.h"
#include "common/StringTable.h"
#include "dialogs/DialogStringIds.h"

#include <QCheckBox>
#include <QPainter>
#include <QPushButton>

namespace {

// Button row in pixels: three buttons of 128 x 24 along the bottom.
constexpr int kButtonTop = 371;
constexpr int kButtonWidth = 128;
constexpr int kButtonHeight = 24;
// Each left edge is the previous one plus 128 of width and a gap of 19: 12, 159, 306.
constexpr int kButtonLefts[] = {12, 159, 306};

}  // namespace

CFLDlgSplash::CFLDlgSplash(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Orbeck Folimo"));
    setFixedSize(kStartPictureSize);

    showNextTime_ = new QCheckBox(LoadString(kStringStartNextTime), this);
    showNextTime_->setChecked(true);
    showNextTime_->setStyleSheet(QStringLiteral("QCheckBox { color: white; }"));
    showNextTime_->setGeometry(12, 346, 300, 18);

    newJobButton_ = new QPushButton(QStringLiteral("&Nieuwe taak maken"), this);
    selectJobButton_ = new QPushButton(QStringLiteral("Taak &selecteren"), this);
    closeButton_ = new QPushButton(QStringLiteral("S&luiten"), this);
    QPushButton* buttons[] = {newJobButton_, selectJobButton_, closeButton_};
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setGeometry(kButtonLefts[i], kButtonTop, kButtonWidth, kButtonHeight);
        // The index is the answer itself, so the array must keep the order of the kAnswer
        // constants: the second button gives 1, kAnswerSelectJob.
        connect(buttons[i], &QPushButton::clicked, this, [this, i] { Choose(i); });
    }
    newJobButton_->setDefault(true);
}

CFLDlgSplash::~CFLDlgSplash() = default;

void CFLDlgSplash::Choose(int answer)
{
    answer_ = answer;
    SetDisplaySplash(showNextTime_->isChecked() ? 1 : 0);
    accept();
}

void CFLDlgSplash::paintEvent(QPaintEvent*)
{
    // Qt paints child widgets after their parent, so the controls stay visible on top of the
    // picture.
    QPainter painter(this);
    DrawStartPicture(painter);
}
