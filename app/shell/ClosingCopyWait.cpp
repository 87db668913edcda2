#include "app/shell/ClosingCopyWait.h"

#include "app/AppStringIds.h"
#include "app/shell/AppLog.h"
#include "common/StringTable.h"
#include "platform/system/SingleInstance.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <array>

namespace {

// Room between the box and the question, more than a window manager's frame
// adds before the box's own frame is known.
constexpr int kGapPx = 16;

QString StillClosingText()
{
    return LoadStringOr(kStringStillClosing,
                        "Orbeck Folimo is still closing.\nThe program starts as soon as it has closed.");
}

QString WaitsForAnswerText()
{
    return LoadStringOr(kStringClosingCopyAsks, "Orbeck Folimo is closing and waits for your answer to its "
                                                "question.\nThe program starts as soon as it has closed.");
}

QString SavesText()
{
    return LoadStringOr(kStringClosingCopySaves, "Orbeck Folimo is saving the job and closes after that. There is "
                                                 "nothing you need to do.\nThe program starts as soon as it has closed.");
}

QRect ScreenOf(const QRect& question)
{
    const QScreen* screen = QGuiApplication::screenAt(question.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

}  // namespace

ClosingCopyWait::ClosingCopyWait(platform::SingleInstance& instance, QWidget* parent)
    : QMessageBox(QMessageBox::Information, QApplication::applicationName(), StillClosingText(),
                  QMessageBox::Cancel, parent),
      instance_(instance)
{
    // To the window manager the closing copy's windows are another
    // program's: it may stack this box, which nobody clicked on, below the
    // window that has the focus, and raises that copy's main window over it
    // as the copy's question goes and its save begins. Only a box that stays
    // on top is seen for as long as the copy closes.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    look_.setInterval(kLookIntervalMs);
    connect(&look_, &QTimer::timeout, this, &ClosingCopyWait::Look);
}

ClosingCopyWait::Outcome ClosingCopyWait::Run(int silentMs)
{
    // No window of this start shows yet: the silent wait need not keep
    // events going.
    const QDeadlineTimer silent(silentMs);
    while (!Decided()) {
        if (silent.hasExpired() || !instance_.HolderQuestion().isEmpty()) {
            outcome_ = Outcome::Cancelled;
            FollowQuestion(false);
            look_.start();
            exec();
            look_.stop();
            return outcome_;
        }
        QThread::msleep(kLookIntervalMs);
    }
    return outcome_;
}

bool ClosingCopyWait::Decided()
{
    if (instance_.TryAcquire())
        outcome_ = Outcome::Holding;
    else if (!instance_.HolderIsClosing())
        outcome_ = Outcome::OtherCopyRuns;
    else
        return false;
    return true;
}

void ClosingCopyWait::Look()
{
    if (!Decided()) {
        FollowQuestion(false);
        return;
    }
    look_.stop();
    done(QDialog::Accepted);
}

void ClosingCopyWait::FollowQuestion(bool justShown)
{
    bool asks = true;
    const QRect question = instance_.HolderQuestion(&asks);
    if (question != question_ || asks != asks_) {
        question_ = question;
        asks_ = asks;
        setText(question.isEmpty() ? StillClosingText() : asks ? WaitsForAnswerText() : SavesText());
    }
    // Placed once shown, and again as the question or this box's frame
    // changes: the box's size and frame are known only then.
    if (question_.isEmpty() || !isVisible())
        return;
    const QPoint place = PlaceBeside(frameGeometry().size(), question_, ScreenOf(question_));
    if (place == frameGeometry().topLeft() && !justShown)
        return;
    move(place);
    qCInfo(lcApp) << "the closing copy's box stands at" << frameGeometry() << "beside its question at" << question_;
}

void ClosingCopyWait::showEvent(QShowEvent* event)
{
    QMessageBox::showEvent(event);
    FollowQuestion(true);
}

QPoint ClosingCopyWait::PlaceBeside(const QSize& size, const QRect& question, const QRect& screen)
{
    const auto within = [](int value, int low, int length, int room) {
        return std::max(low, std::min(value, low + room - length));
    };
    const int besideY = within(question.top(), screen.top(), size.height(), screen.height());
    const int aboveOrBelowX = within(question.left(), screen.left(), size.width(), screen.width());
    const std::array<QPoint, 4> places{
        QPoint(question.right() + 1 + kGapPx, besideY),
        QPoint(question.left() - kGapPx - size.width(), besideY),
        QPoint(aboveOrBelowX, question.bottom() + 1 + kGapPx),
        QPoint(aboveOrBelowX, question.top() - kGapPx - size.height()),
    };
    for (const QPoint& place : places) {
        if (screen.contains(QRect(place, size)))
            return place;
    }
    // No room beside it: on the screen, covering the least of it.
    QPoint best;
    qint64 leastCovered = -1;
    for (const QPoint& place : places) {
        const QPoint onScreen(within(place.x(), screen.left(), size.width(), screen.width()),
                              within(place.y(), screen.top(), size.height(), screen.height()));
        const QRect covered = QRect(onScreen, size).intersected(question);
        const qint64 area = covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height();
        if (leastCovered < 0 || area < leastCovered) {
            leastCovered = area;
            best = onScreen;
        }
    }
    return best;
}
