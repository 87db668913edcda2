#include "app/shell/ClosingCopyWait.h"

#include "app/AppStringIds.h"
#include "common/StringTable.h"
#include "platform/system/SingleInstance.h"

#include <QApplication>

namespace {

// Often enough that the program seems to start as the other copy ends; the
// look reads two small files.
constexpr int kLookIntervalMs = 100;

}  // namespace

ClosingCopyWait::ClosingCopyWait(platform::SingleInstance& instance, QWidget* parent)
    : QMessageBox(QMessageBox::Information, QApplication::applicationName(),
                  LoadStringOr(kStringStillClosing,
                               "Orbeck Folimo is still closing.\nThe program starts as soon as it has closed."),
                  QMessageBox::Cancel, parent),
      instance_(instance)
{
    look_.setInterval(kLookIntervalMs);
    connect(&look_, &QTimer::timeout, this, &ClosingCopyWait::Look);
}

ClosingCopyWait::Outcome ClosingCopyWait::Run()
{
    outcome_ = Outcome::Cancelled;
    look_.start();
    exec();
    look_.stop();
    return outcome_;
}

void ClosingCopyWait::Look()
{
    if (instance_.TryAcquire())
        outcome_ = Outcome::Holding;
    else if (!instance_.HolderIsClosing())
        outcome_ = Outcome::OtherCopyRuns;
    else
        return;
    look_.stop();
    done(QDialog::Accepted);
}
