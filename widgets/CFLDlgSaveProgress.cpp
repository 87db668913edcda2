#include "widgets/CFLDlgSaveProgress.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

CFLDlgSaveProgress::CFLDlgSaveProgress(QWidget* parent)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      parent_(parent), message_(new QLabel(this)), bar_(new QProgressBar(this)), layout_(new QVBoxLayout(this))
{
    setWindowTitle(QStringLiteral("Taak"));
    setModal(false);
    message_->setMinimumWidth(480);
    message_->setWordWrap(true);
    bar_->setTextVisible(false);
    layout_->addWidget(message_);
    layout_->addWidget(bar_);
}

CFLDlgSaveProgress::~CFLDlgSaveProgress() = default;

bool CFLDlgSaveProgress::CreateModeless(bool show)
{
    winId();
    QWindow* window = windowHandle();
    if (!window)
        return false;
    if (parent_ && parent_->window()->windowHandle())
        window->setTransientParent(parent_->window()->windowHandle());
    // Modal without a loop of its own: the owner's Pump runs the events, and
    // every other window of the program refuses input meanwhile.
    setWindowModality(Qt::ApplicationModal);
    adjustSize();
    CentreOverParent();
    if (show)
        QDialog::show();
    return true;
}

void CFLDlgSaveProgress::CentreOverParent()
{
    QRect over;
    if (parent_)
        over = parent_->window()->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        over = screen->availableGeometry();
    if (over.isValid())
        move(over.center() - rect().center());
}

void CFLDlgSaveProgress::SetRange(int range)
{
    if (range == 0)
        return;
    bar_->setRange(0, range);
    bar_->setValue(0);
}

void CFLDlgSaveProgress::SetPosition(int position)
{
    bar_->setValue(position);
    bar_->repaint();
}

void CFLDlgSaveProgress::SetText(const std::string& text)
{
    message_->setText(QString::fromStdString(text));
    message_->repaint();
}

void CFLDlgSaveProgress::Pump() { QCoreApplication::processEvents(); }

QString CFLDlgSaveProgress::Text() const { return message_->text(); }

// Only the owner ends the window.
void CFLDlgSaveProgress::reject() {}

void CFLDlgSaveProgress::closeEvent(QCloseEvent* event) { event->ignore(); }
