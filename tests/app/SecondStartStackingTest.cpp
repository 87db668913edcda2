// A start of the editor made while the copy before it closes, on a real
// screen under a real window manager (Xvfb and openbox, started for the
// case on a display of their own): the box that says the copy closes stands
// above that copy's windows in the window manager's stacking order while
// the copy asks its question and while it saves, though the copy's main
// window is maximised and is made active again as its question goes. The
// closing copy is a helper that closes as the editor does; the start is the
// editor itself.

#include "EditorProcessHome.h"

#include "platform/system/SingleInstance.h"
#include "support/ShortTempDir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace apptest {
namespace {

constexpr int kWaitMs = 60000;

// Waits up to kWaitMs for `done`, looking every 50 ms.
template <typename Done>
bool WaitFor(Done done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > kWaitMs)
            return false;
        QThread::msleep(50);
    }
    return true;
}

// The next line `process` writes on its output; empty when it ends first.
QByteArray NextLine(QProcess& process)
{
    WaitFor([&process] {
        return process.canReadLine() || (!process.waitForReadyRead(50) && process.state() != QProcess::Running);
    });
    return process.readLine().trimmed();
}

// Writes `line` to `process`'s input at once: without an event loop here, a
// write waits in the buffer until asked to go.
bool Tell(QProcess& process, const char* line)
{
    return process.write(line) > 0 && process.waitForBytesWritten(kWaitMs);
}

// A virtual screen of its own with openbox managing it, for as long as it
// lives. Xvfb picks a free display itself and names it; openbox keeps what
// it writes below `home`.
class ManagedScreen {
public:
    explicit ManagedScreen(const QString& home)
    {
        screen_.setStandardErrorFile(QProcess::nullDevice());
        screen_.start(QStringLiteral("Xvfb"), QStringLiteral("-displayfd 1 -screen 0 1600x1200x24 -nolisten tcp")
                                                  .split(QLatin1Char(' ')));
        const QByteArray number = screen_.waitForStarted(kWaitMs) ? NextLine(screen_) : QByteArray();
        if (number.isEmpty())
            return;
        display_ = QStringLiteral(":") + QString::fromLatin1(number);
        QProcessEnvironment environment = On(QProcessEnvironment::systemEnvironment());
        environment.insert(QStringLiteral("HOME"), home);
        for (const char* folder : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
            environment.insert(QString::fromLatin1(folder), home);
        environment.remove(QStringLiteral("SESSION_MANAGER"));
        manager_.setProcessEnvironment(environment);
        manager_.setStandardOutputFile(QProcess::nullDevice());
        manager_.setStandardErrorFile(QProcess::nullDevice());
        manager_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        // Up once it has taken the screen and says so on the root window.
        if (!manager_.waitForStarted(kWaitMs) || !WaitFor([this] {
                return manager_.state() != QProcess::Running
                       || Property(QString(), "_NET_SUPPORTING_WM_CHECK").contains("window id #");
            }) || manager_.state() != QProcess::Running)
            display_.clear();
    }
    ~ManagedScreen()
    {
        for (QProcess* process : {&manager_, &screen_}) {
            if (process->state() == QProcess::NotRunning)
                continue;
            process->terminate();
            if (!process->waitForFinished(10000)) {
                process->kill();
                process->waitForFinished(10000);
            }
        }
    }

    bool IsUp() const { return !display_.isEmpty(); }
    QString Display() const { return display_; }

    // `environment` for a program on this screen.
    QProcessEnvironment On(QProcessEnvironment environment) const
    {
        environment.insert(QStringLiteral("DISPLAY"), display_);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return environment;
    }

    // What xprop says of `name` on `window` (the root window when empty).
    QByteArray Property(const QString& window, const char* name) const
    {
        QProcess tool;
        tool.setProcessEnvironment(On(QProcessEnvironment::systemEnvironment()));
        tool.setStandardErrorFile(QProcess::nullDevice());
        QStringList arguments = window.isEmpty() ? QStringList{QStringLiteral("-root")}
                                                 : QStringList{QStringLiteral("-id"), window};
        tool.start(QStringLiteral("xprop"), arguments << QString::fromLatin1(name));
        if (!tool.waitForFinished(kWaitMs) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
            return {};
        return tool.readAllStandardOutput();
    }

    // The windows the window manager holds, bottom to top.
    QStringList Stacking() const
    {
        const QByteArray listed = Property(QString(), "_NET_CLIENT_LIST_STACKING");
        const qsizetype start = listed.indexOf('#');
        QStringList windows;
        if (start < 0)
            return windows;
        for (const QByteArray& window : listed.mid(start + 1).split(',')) {
            if (!window.trimmed().isEmpty())
                windows << QString::fromLatin1(window.trimmed());
        }
        return windows;
    }

    // The process that made `window`; 0 when it does not say.
    qint64 ProcessOf(const QString& window) const
    {
        const QByteArray said = Property(window, "_NET_WM_PID");
        const qsizetype equals = said.indexOf('=');
        return equals < 0 ? 0 : said.mid(equals + 1).trimmed().toLongLong();
    }

private:
    QProcess screen_;
    QProcess manager_;
    QString display_;
};

class SecondStartStackingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"Xvfb", "openbox", "xprop"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
        }
        ASSERT_TRUE(dir_.isValid());
        runtime_ = dir_.filePath(QStringLiteral("run"));
        ASSERT_TRUE(QDir().mkpath(runtime_));
        ASSERT_TRUE(QFile::setPermissions(runtime_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        ASSERT_TRUE(QDir().mkpath(dir_.filePath(QStringLiteral("wm"))));
        screen_ = std::make_unique<ManagedScreen>(dir_.filePath(QStringLiteral("wm")));
        ASSERT_TRUE(screen_->IsUp()) << "Xvfb with openbox did not come up";
    }

    void TearDown() override
    {
        for (QProcess* process : {&second_, &closing_}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(10000);
            }
        }
        if (!screen_ || !screen_->IsUp()) {
            screen_.reset();
            return;
        }
        const QString socket = QStringLiteral("/tmp/.X11-unix/X") + screen_->Display().mid(1);
        screen_.reset();
        EXPECT_FALSE(QFile::exists(socket)) << "the screen's socket stayed: " << socket.toStdString();
    }

    // The process that made `window`, as it said when first looked at.
    qint64 ProcessOf(const QString& window)
    {
        const auto known = processes_.find(window);
        if (known != processes_.end())
            return known->second;
        return processes_[window] = screen_->ProcessOf(window);
    }

    // The managed windows of `process`, bottom to top.
    QStringList WindowsOf(const QProcess& process)
    {
        QStringList windows;
        for (const QString& window : screen_->Stacking()) {
            if (ProcessOf(window) == process.processId())
                windows << window;
        }
        return windows;
    }

    // Empty when each window of the start stands above every window of the
    // closing copy; otherwise the order, bottom to top, each window named
    // by whose it is.
    std::string StackingFault()
    {
        const QStringList stacking = screen_->Stacking();
        qsizetype lowestOfStart = stacking.size();
        qsizetype highestOfClosing = -1;
        std::string order;
        for (qsizetype at = 0; at < stacking.size(); ++at) {
            const QString& window = stacking[at];
            const qint64 process = ProcessOf(window);
            const char* whose = "other";
            if (process == second_.processId()) {
                whose = "start";
                lowestOfStart = std::min(lowestOfStart, at);
            } else if (process == closing_.processId()) {
                whose = "closing copy";
                highestOfClosing = at;
            }
            order += " " + window.toStdString() + " (" + whose + ")";
        }
        if (lowestOfStart < stacking.size() && lowestOfStart > highestOfClosing)
            return {};
        return "bottom to top:" + order;
    }

    // Reads the stacking order every 100 ms for `ms`: the first fault seen,
    // or empty when the box stood above throughout.
    std::string StackingFaultWithin(int ms)
    {
        QElapsedTimer watched;
        watched.start();
        while (watched.elapsed() < ms) {
            if (std::string fault = StackingFault(); !fault.empty())
                return fault;
            QThread::msleep(100);
        }
        return {};
    }

    // What the start has said so far.
    const QByteArray& SecondSaid()
    {
        // Without an event loop here, only a wait reads what has come.
        second_.waitForReadyRead(0);
        said_ += second_.readAll();
        return said_;
    }

    ShortTempDir dir_;
    QString runtime_;
    std::unique_ptr<ManagedScreen> screen_;
    QProcess closing_;
    QProcess second_;
    QByteArray said_;
    std::map<QString, qint64> processes_;
};

TEST_F(SecondStartStackingTest, TheBoxStaysAboveTheClosingCopysWindowsWhileItAsksAndWhileItSaves)
{
    const platform::SingleInstance waiting(QStringLiteral("ORBECK_FOLIMO2"), runtime_);
    const auto closingShows = [&waiting](bool wantAsks) {
        bool asks = !wantAsks;
        return !waiting.HolderQuestion(&asks).isEmpty() && asks == wantAsks;
    };

    QProcessEnvironment closingEnvironment = screen_->On(QProcessEnvironment::systemEnvironment());
    // The platform's own D-Bus connection is never freed; the helper's
    // memory is not what this case looks at.
    const QString sanitizer = closingEnvironment.value(QStringLiteral("ASAN_OPTIONS"));
    closingEnvironment.insert(QStringLiteral("ASAN_OPTIONS"), sanitizer + QStringLiteral(":detect_leaks=0"));
    closing_.setProcessEnvironment(closingEnvironment);
    closing_.setStandardErrorFile(QProcess::nullDevice());
    closing_.start(QStringLiteral(CLOSING_COPY_WINDOWS_PATH), {QStringLiteral("ORBECK_FOLIMO2"), runtime_});
    ASSERT_TRUE(closing_.waitForStarted(kWaitMs));
    ASSERT_EQ(NextLine(closing_), "held");
    ASSERT_TRUE(WaitFor([this] { return !WindowsOf(closing_).isEmpty(); }))
        << "the closing copy's window did not show";
    ASSERT_TRUE(Tell(closing_, "close\n"));
    ASSERT_TRUE(WaitFor([&] { return closingShows(true); })) << "the closing copy does not ask";

    const ShortTempDir secondHome;
    ASSERT_TRUE(secondHome.isValid());
    const QProcessEnvironment environment = EditorProcessHome(secondHome, runtime_);
    ASSERT_FALSE(environment.isEmpty());
    second_.setProcessEnvironment(screen_->On(environment));
    second_.setProcessChannelMode(QProcess::MergedChannels);
    second_.start(QStringLiteral(FOLIMO2_PATH), {});
    ASSERT_TRUE(second_.waitForStarted(kWaitMs));
    ASSERT_TRUE(WaitFor([this] {
        return second_.state() != QProcess::Running
               || (SecondSaid().contains("box stands at") && !WindowsOf(second_).isEmpty());
    }));
    ASSERT_EQ(second_.state(), QProcess::Running) << SecondSaid().constData();

    EXPECT_EQ(StackingFaultWithin(1000), "") << "while the closing copy asks";

    ASSERT_TRUE(Tell(closing_, "save\n"));
    ASSERT_TRUE(WaitFor([&] { return closingShows(false); })) << "the closing copy does not save";
    // Its main window active again, the save's progress over it.
    ASSERT_TRUE(WaitFor([this] { return WindowsOf(closing_).size() >= 2; }));
    EXPECT_EQ(StackingFaultWithin(2000), "") << "while the closing copy saves";

    // The box goes as the closing copy ends, and the start runs.
    closing_.closeWriteChannel();
    EXPECT_TRUE(closing_.waitForFinished(kWaitMs));
    EXPECT_EQ(closing_.exitCode(), 0);
    EXPECT_TRUE(WaitFor([this] {
        return second_.state() != QProcess::Running || SecondSaid().contains("start-up done");
    })) << SecondSaid().constData();
    EXPECT_EQ(second_.state(), QProcess::Running) << SecondSaid().constData();
}

}  // namespace
}  // namespace apptest
