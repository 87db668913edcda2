/*
 * Opens the viewer library's modal window for a test and drives it from inside that window's own
 * event loop. RunViewer wraps the binding call in WithViewerScript, whose timer finds the window,
 * runs the test's script and closes the window, so that the blocking call can return. The other
 * helpers serve those scripts: they find widgets by object name, read state from Qt properties and
 * wait for loads to settle. Record slots are shared with loader threads and are therefore accessed
 * atomically.
 */
#include "ViewerRun.h"

#include "platform/system/Registry.h"
#include "viewer/FLViewerBinding.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>

QString ViewerLibraryPath()
{
    return QStringLiteral(FLVIEWER_LIBRARY_PATH);
}

int WithViewerScript(const std::function<void()>& call, const std::function<void(QDialog&)>& script)
{
    int windows = 0;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The script may close or delete the window; the guarded pointer then turns null and ends
        // the closing loop below.
        QPointer<QDialog> viewer = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!viewer || viewer->objectName() != QLatin1String("CFLDlgViewer") || !viewer->isVisible())
            return;
        // Only one script at a time: the poll is stopped while it runs.
        poll.stop();
        ++windows;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(viewer));
        if (script)
            script(*viewer);
        // The first close of a slide show only ends the show.
        for (int attempt = 0; attempt < 2 && viewer && viewer->isVisible(); ++attempt)
            viewer->close();
        // Polling resumes so that a further window opened by the same call is counted and scripted
        // too.
        poll.start();
    });
    // The timer must run before call, which blocks in the modal window's event loop, where the
    // timeouts are delivered.
    poll.start();
    call();
    poll.stop();
    return windows;
}

bool RunViewer(ScriptedHost& host, std::vector<FLVIEWER_ITEM>& records, const FLVIEWER_PARAM& param,
               const std::function<void(QDialog&)>& script)
{
    QString failure;
    bool bound = false;
    const int windows = WithViewerScript(
        [&] { bound = FLViewerBinding::DoModal(ViewerLibraryPath(), records, param, &failure); }, script);
    host.MarkReturned();
    EXPECT_TRUE(bound) << failure.toStdString();
    EXPECT_EQ(windows, bound ? 1 : 0);
    // Whatever the library left behind runs now: its workers are joined
    // before the call returns, so only posted events and deletions remain.
    FlushPostedEvents();
    return bound;
}

void FlushPostedEvents()
{
    QCoreApplication::sendPostedEvents();
    // Qt holds back deferred deletions posted at the current loop level unless they are requested
    // by type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QListView* Strip(QDialog& viewer)
{
    return viewer.findChild<QListView*>(QStringLiteral("strip"));
}

QWidget* Pane(QDialog& viewer)
{
    return viewer.findChild<QWidget*>(QStringLiteral("pane"));
}

QWidget* TopBar(QDialog& viewer)
{
    return viewer.findChild<QWidget*>(QStringLiteral("topBar"));
}

std::vector<int> ShownEntries(QDialog& viewer)
{
    std::vector<int> entries;
    for (const QVariant& entry : Pane(viewer)->property("shownEntries").toList())
        entries.push_back(entry.toInt());
    return entries;
}

void PutPicture(FLVIEWER_SLOT& slot, QSize size, const QColor& colour, std::vector<std::unique_ptr<QImage>>& owner)
{
    auto image = std::make_unique<QImage>(size, QImage::Format_RGB32);
    image->fill(colour);
    // The slot holds the image's address. Moving the unique_ptr into owner leaves that address
    // unchanged, so it stays valid as long as owner keeps the image.
    std::atomic_ref(slot).store(reinterpret_cast<FLVIEWER_SLOT>(image.get()));
    owner.push_back(std::move(image));
}

void ClickEntry(QDialog& viewer, int entry, Qt::KeyboardModifiers modifiers)
{
    QListView* strip = Strip(viewer);
    // Scrolling comes first because visualRect depends on the scroll position.
    strip->scrollTo(strip->model()->index(entry, 0));
    const QRect cell = strip->visualRect(strip->model()->index(entry, 0));
    ASSERT_TRUE(strip->viewport()->rect().contains(cell.center())) << "entry " << entry << " is off the strip";
    QTest::mouseClick(strip->viewport(), Qt::LeftButton, modifiers, cell.center());
}

void Command(QDialog& viewer, const char* slot)
{
    // On the viewer's own thread the slot has run when invokeMethod returns, so its effect can be
    // checked at once.
    ASSERT_TRUE(QMetaObject::invokeMethod(&viewer, slot)) << slot;
}

FLVIEWER_SLOT SlotValue(const FLVIEWER_SLOT& slot)
{
    return std::atomic_ref<FLVIEWER_SLOT>(const_cast<FLVIEWER_SLOT&>(slot)).load();
}

void SettleLoads(std::vector<FLVIEWER_ITEM>& records)
{
    QPointer<QWidget> viewer;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("CFLDlgViewer") && window->isVisible())
            viewer = window;
    }
    ASSERT_TRUE(viewer) << "no viewer window to settle";
    // A window destroyed during the wait nulls the pointer; rest is then not reported and the wait
    // runs out after 10 seconds.
    const auto atRest = [&] {
        return viewer && viewer->property("loadsAtRest").toBool() &&
               std::none_of(records.begin(), records.end(),
                            [](const FLVIEWER_ITEM& item) { return SlotValue(item.pFull) == FLVS_LOADING; });
    };
    // What the window does with a delivered load (a repaint, a queued
    // failure notice) may start another load, so rest counts only when it
    // holds after the posted events have run.
    const bool settled = QTest::qWaitFor(
        [&] {
            if (!atRest())
                return false;
            FlushPostedEvents();
            return atRest();
        },
        10000);
    EXPECT_TRUE(settled) << "the viewer's loads did not come to rest";
}

MessageWatcher::MessageWatcher()
{
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (!box || !box->isVisible() || box->objectName() != QLatin1String("lowMemoryMessage"))
                continue;
            ++count_;
            title_ = box->windowTitle();
            text_ = box->text();
            // Closing hides the box, so the next poll does not count it again. Title and text stay
            // those of the latest message.
            box->done(QMessageBox::Ok);
        }
    });
    poll_.start();
}

void ViewerTest::SetUp()
{
    ASSERT_TRUE(config_.isValid());
    savedConfig_ = qgetenv("XDG_CONFIG_HOME");
    // Set before the registry's standard paths are asked for, so that paths derived from it fall
    // into the temporary folder.
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    platform::Registry::OpenDefault(platform::Registry::StandardUserFile(), platform::Registry::StandardMachineFile());
}

void ViewerTest::TearDown()
{
    qputenv("XDG_CONFIG_HOME", savedConfig_);
}
