// How long closing the program takes with a saved 30-page album open, as
// the user closes it: the window's close (the question whether to save,
// the window's place stored, the album torn down) and then the program's
// end (the window and the session torn down). Each page holds one photo in a frame;
// page 1 is shown with its photos loaded, as after opening the album.
//
// The two steps are counted apart: close_ms is what the user waits for
// with the window still on screen, exit_ms what follows once it is gone.
//
// A second case closes the program's own process under a window manager
// (openbox on Xvfb, installed by bench/setup-window-manager; the case is
// left out where they are missing, and runs only with
// FOLIMO_BENCH_WINDOW_MANAGER set): the album saved as above, opened from
// the command line, closed through the window manager as its close box
// closes it. window_ms runs from the close to the window's going, after_ms
// from then to the process's end.
#include "BenchPages.h"
#include "BenchProgram.h"
#include "BenchScale.h"
#include "BenchViews.h"
#include "app/session/JobSession.h"
#include "app/shell/CFolimoApp.h"
#include "app/shell/ProgramServices.h"
#include "library/database/CFLFolderTreeDB.h"
#include "model/CFLAttrJob.h"
#include "model/CFLAttrPage.h"
#include "model/CFLJobController.h"
#include "model/records/BgInfo.h"
#include "platform/images/ImageFileWriters.h"
#include "storage/CFLWinJobMgr.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const int kPages = bench::Scaled(30, 3);
constexpr int kPhotos = 6;
const int kPhotoWidth = bench::Scaled(4000, 400);
const int kPhotoHeight = bench::Scaled(3000, 300);
// The upper half of an A4 page, 2 cm in.
const FlRect kFrame{2000, 2000, 19000, 14850};
const int kUseMs = bench::Scaled(3000, 100);

// The photos, written once for every run.
class PhotoSet {
public:
    PhotoSet()
    {
        for (int i = 0; i < kPhotos; ++i) {
            const std::string file = (dir_.path() + QStringLiteral("/photo%1.jpg").arg(i)).toStdString();
            if (!platform::WriteJpegFile(file, MakePhotoLikeImage(kPhotoWidth, kPhotoHeight, i), 90, {}))
                return;
            files_.push_back(file);
        }
    }
    const std::vector<std::string>& Files() const { return files_; }

private:
    QTemporaryDir dir_;
    std::vector<std::string> files_;
};

// The program with the album saved and open, its window shown.
class CloseProgram {
public:
    explicit CloseProgram(const PhotoSet& photos)
    {
        ok_ = StartBenchProgram(app_, dir_.path()) && MakeJob(photos) && SaveAndReopen();
    }
    ~CloseProgram()
    {
        if (!exited_)
            app_.ExitInstance();
    }

    bool IsReady() const { return ok_; }
    // The saved album's job file and the settings it was made with.
    std::string JobFile() { return jobFile_; }
    QString SettingsFile() const { return dir_.path() + QStringLiteral("/settings/user.json"); }
    QString Folder() const { return dir_.path(); }

    // The window closed as its close box closes it; false when it stays.
    bool CloseWindow() { return app_.GetMainFrame()->close(); }
    void Exit()
    {
        app_.ExitInstance();
        exited_ = true;
    }

private:
    CFLJobController& Controller() { return app_.Session()->Controller(); }

    bool MakeJob(const PhotoSet& photos)
    {
        if (photos.Files().size() != kPhotos ||
            !NewBenchJob(app_, dir_.path() + QStringLiteral("/Jobs"), QSize(1280, 960), true))
            return false;
        CFLWinJobMgr* jobMgr = app_.Session()->GetJobMgr();
        const BgInfo none;
        CFLAttrPage added;
        added.SetBackground(&none);
        if (!jobMgr || !jobMgr->AddPage(&Controller(), &added, kPages - 1) || Controller().GetPageCount() != kPages)
            return false;
        CFLFolderTreeDB* db = CFLFolderTreeDB::GetInstance();
        if (!db)
            return false;
        const int group = db->AddGroup("Bench");
        std::vector<std::string> ids;
        for (const std::string& file : photos.Files()) {
            const ImageInfoRecord* record = db->ImportImage(file, group, false);
            if (!record)
                return false;
            ids.push_back(record->id);
        }
        for (int page = 0; page < kPages; ++page) {
            if (!PlacePhotoFrame(Controller(), page, ids[static_cast<std::size_t>(page % kPhotos)], kFrame))
                return false;
            if (page > 0)
                Controller().GetPage(page)->UnloadImages();
        }
        return true;
    }

    // Saved, so that the close has nothing to ask, and opened again from
    // its file as the user opens an album, with a few seconds' use after:
    // the first page shown with its photos loaded.
    bool SaveAndReopen()
    {
        app_.GetCommands()->Jobs().OnSave();
        QCoreApplication::processEvents();
        CFLAttrJob* job = Controller().GetAttrJob();
        if (Controller().IsModified() || !job || !job->GetJobFilePath())
            return false;
        const std::string file = job->GetJobFilePath();
        jobFile_ = file;
        if (app_.GetCommands()->Jobs().OpenJob(1, file.c_str()) != 1)
            return false;
        QElapsedTimer idle;
        idle.start();
        while (idle.elapsed() < kUseMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        const CFLPage* shown = Controller().GetCurrentPage();
        return Controller().GetPageCount() == kPages && shown && shown->AreImagesLoaded();
    }

    QTemporaryDir dir_;
    ProgramServices services_;
    CFolimoApp app_;
    bool ok_ = false;
    bool exited_ = false;
    std::string jobFile_;
};

PhotoSet* photoSet = nullptr;

// A measurement with no goal: where the time of a close goes.
void BM_CloseThirtyPageAlbum(benchmark::State& state)
{
    double closeMs = 0;
    double exitMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto program = std::make_unique<CloseProgram>(*photoSet);
        if (!program->IsReady()) {
            state.SkipWithError("the album could not be set up");
            return;
        }
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        if (!program->CloseWindow()) {
            state.SkipWithError("the window did not close");
            return;
        }
        const qint64 closed = clock.nsecsElapsed();
        program->Exit();
        const qint64 exited = clock.nsecsElapsed();
        closeMs += static_cast<double>(closed) / 1e6;
        exitMs += static_cast<double>(exited - closed) / 1e6;
        state.PauseTiming();
        program.reset();
        state.ResumeTiming();
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["close_ms"] = closeMs / runs;
    state.counters["exit_ms"] = exitMs / runs;
}

BENCHMARK(BM_CloseThirtyPageAlbum)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

constexpr int kWaitMs = 60000;

// A virtual screen with openbox managing it, for as long as it lives.
class ManagedScreen {
public:
    ManagedScreen()
    {
        // Xvfb picks a free display and writes its number on the descriptor.
        screen_.setProcessChannelMode(QProcess::SeparateChannels);
        screen_.start(QStringLiteral("sh"), {QStringLiteral("-c"),
                                             QStringLiteral("exec Xvfb -displayfd 1 -screen 0 1600x1200x24 -nolisten tcp")});
        if (!screen_.waitForReadyRead(kWaitMs))
            return;
        display_ = QStringLiteral(":") + QString::fromLatin1(screen_.readLine().trimmed());
        manager_.setProcessEnvironment(Environment());
        manager_.start(QStringLiteral("openbox"), {});
        // Up once it has taken the screen: wmctrl then names it.
        for (int tries = 0; tries < 100 && manager_.waitForStarted(kWaitMs); ++tries) {
            if (Run(QStringLiteral("wmctrl"), {QStringLiteral("-m")}) == 0)
                return;
            QThread::msleep(50);
        }
        display_.clear();
    }
    ~ManagedScreen()
    {
        for (QProcess* process : {&manager_, &screen_}) {
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
            process->waitForFinished(5000);
        }
    }

    bool IsUp() const { return !display_.isEmpty(); }
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display_);
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return environment;
    }
    // Runs a tool on this screen; its exit code, -1 when it did not run.
    int Run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr) const
    {
        QProcess tool;
        tool.setProcessEnvironment(Environment());
        tool.start(program, arguments);
        if (!tool.waitForFinished(kWaitMs) || tool.exitStatus() != QProcess::NormalExit)
            return -1;
        if (output)
            *output = tool.readAllStandardOutput();
        return tool.exitCode();
    }

private:
    QProcess screen_;
    QProcess manager_;
    QString display_;
};

bool HasTool(const char* name) { return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty(); }

// The program's main window as the window manager lists it ("<job> -
// Orbeck Folimo"), as a window id; empty when it is not managed. The window
// manager's own list names the window its close box closes: a search of the
// screen also finds the toolkit's inner and hidden windows of that title.
QString MainWindowOf(const ManagedScreen& screen, qint64 pid)
{
    QByteArray listed;
    if (screen.Run(QStringLiteral("wmctrl"), {QStringLiteral("-l"), QStringLiteral("-p")}, &listed) != 0)
        return {};
    for (const QByteArray& line : listed.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 4 && fields[2].toLongLong() == pid && line.endsWith(" - Orbeck Folimo"))
            return QString::fromLatin1(fields[0]);
    }
    return {};
}

void BM_CloseUnderWindowManager(benchmark::State& state)
{
    const ManagedScreen screen;
    if (!screen.IsUp()) {
        state.SkipWithError("no screen with a window manager");
        return;
    }
    double windowMs = 0;
    double afterMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CloseProgram album(*photoSet);
        if (!album.IsReady()) {
            state.SkipWithError("the album could not be set up");
            return;
        }
        album.Exit();
        // The program in a home of its own, with the settings the album was
        // made with.
        const QString home = album.Folder() + QStringLiteral("/home");
        for (const char* folder : {"config/folimo", "data", "cache", "runtime"})
            QDir().mkpath(home + QLatin1Char('/') + QString::fromLatin1(folder));
        QFile::setPermissions(home + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::copy(album.SettingsFile(), home + QStringLiteral("/config/folimo/registry.json"));
        QProcessEnvironment environment = screen.Environment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(FOLIMO2_PATH), {QString::fromStdString(album.JobFile())});
        // Until then the process is only starting, and the wait below would
        // end at once.
        program.waitForStarted(kWaitMs);
        QString window;
        QElapsedTimer waited;
        waited.start();
        while (window.isEmpty() && waited.elapsed() < kWaitMs && program.state() == QProcess::Running) {
            QThread::msleep(50);
            window = MainWindowOf(screen, program.processId());
        }
        if (window.isEmpty()) {
            program.kill();
            program.waitForFinished(kWaitMs);
            state.SkipWithError("the program's window did not show");
            return;
        }
        // A few seconds' use: the first page's photos loaded.
        QThread::msleep(static_cast<unsigned long>(kUseMs));
        state.ResumeTiming();

        QElapsedTimer clock;
        clock.start();
        screen.Run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), window});
        while (MainWindowOf(screen, program.processId()) == window && clock.elapsed() < kWaitMs)
            QThread::msleep(5);
        const qint64 gone = clock.nsecsElapsed();
        // A process that has already ended answers false to the wait.
        const bool ended = program.waitForFinished(kWaitMs) || program.state() == QProcess::NotRunning;
        const qint64 end = clock.nsecsElapsed();
        if (!ended) {
            program.kill();
            program.waitForFinished(kWaitMs);
            state.SkipWithError("the program did not end");
            return;
        }
        windowMs += static_cast<double>(gone) / 1e6;
        afterMs += static_cast<double>(end - gone) / 1e6;
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["window_ms"] = windowMs / runs;
    state.counters["after_ms"] = afterMs / runs;
}

}  // namespace

int main(int argc, char** argv)
{
    // Only when asked: it runs a screen and a window manager of its own,
    // installed by the bench's own set-up rather than the program's.
    if (qEnvironmentVariableIsSet("FOLIMO_BENCH_WINDOW_MANAGER") && HasTool("Xvfb") && HasTool("openbox") &&
        HasTool("wmctrl"))
        benchmark::RegisterBenchmark("BM_CloseUnderWindowManager", BM_CloseUnderWindowManager)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(2);
    return RunPageBenchmarks<PhotoSet, QApplication>(argc, argv, &photoSet);
}
