#include "widgets/CFLDlgProgressWithCancel.h"

#include <QBoxLayout>
#include <QPushButton>

CFLDlgProgressWithCancel::CFLDlgProgressWithCancel(QWidget* parent)
    : CFLDlgSaveProgress(parent), stop_(new QPushButton(QStringLiteral("Stoppen"), this))
{
    setWindowTitle(QStringLiteral("Dialog"));
    // Return must not stop the work: only a press of the button or Escape.
    stop_->setAutoDefault(false);
    stop_->setDefault(false);
    Layout()->addWidget(stop_, 0, Qt::AlignHCenter);
    connect(stop_, &QPushButton::clicked, this, &CFLDlgProgressWithCancel::OnCancel);
}

CFLDlgProgressWithCancel::~CFLDlgProgressWithCancel() = default;

void CFLDlgProgressWithCancel::OnCancel()
{
    cancelled_ = true;
    stop_->setEnabled(false);
}

// Escape reaches the dialog as a rejection.
void CFLDlgProgressWithCancel::reject() { OnCancel(); }
