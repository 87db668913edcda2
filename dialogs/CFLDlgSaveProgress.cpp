/*
 * Shows a message and a progress bar for a caller that sets the range, then repeats position, text
 * and Pump while it works.
 */
#include "dialogs/CFLDlgSaveProgress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

// These window hints give a title bar without a close button.
CFLDlgSaveProgress::CFLDlgSaveProgress(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      message_(new QLabel(this)), bar_(new QProgressBar(this))
{
    setWindowTitle(QStringLiteral("Taak"));
    setModal(false);
    message_->setMinimumWidth(480);
    message_->setWordWrap(true);
    bar_->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message_);
    layout->addWidget(bar_);
}

CFLDlgSaveProgress::~CFLDlgSaveProgress() = default;

// A range of 0 makes Qt show a busy bar without a position.
void CFLDlgSaveProgress::SetRange(int range) { bar_->setRange(0, range); }

// Qt ignores a value outside the range, so SetRange comes first.
void CFLDlgSaveProgress::SetPosition(int position) { bar_->setValue(position); }

void CFLDlgSaveProgress::SetText(const std::string& text) { message_->setText(QString::fromStdString(text)); }

// Handles all waiting events, user input included, so other slots may run before it returns.
void CFLDlgSaveProgress::Pump() { QCoreApplication::processEvents(); }

QString CFLDlgSaveProgress::Text() const { return message_->text(); }
