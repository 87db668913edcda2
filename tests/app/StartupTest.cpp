#include "AppFixture.h"

#include "app/shell/CAboutDlg.h"
#include "app/shell/CFLDlgSplash.h"
#include "app/shell/ClosingCopyWait.h"
#include "app/shell/ClosingQuestionReport.h"
#include "app/shell/StartPicture.h"
#include "app/shell/VersionText.h"
#include "common/RegistryAccess.h"
#include "dialogs/CFLDlgCreateNewJob.h"
#include "platform/gfx/PictureResource.h"
#include "platform/system/SingleInstance.h"
#include "widgets/CFLDlgSaveProgress.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

namespace apptest {
namespace {

namespace fs = std::filesystem;

using StartupTest = AppFixture;

TEST_F(StartupTest, OutputResolutionsGetTheirDefaultsWhenMissingOrZeroAndKeepAnyOtherValue)
{
    const struct {
        const char* name;
        std::uint32_t fallback;
    } values[] = {{"ExportOverA3DPI", 180}, {"ExportUnderA3DPI", 320}, {"PrintOverA3DPI", 180},
                  {"PrintUnderA3DPI", 320}};
    const struct {
        const char* what;
        bool stored;
        std::uint32_t value;
        bool keeps;
    } rows[] = {{"missing", false, 0, false}, {"zero", true, 0, false}, {"small", true, 1, true},
                {"large", true, 100000, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        for (const auto& value : values) {
            if (row.stored)
                ASSERT_TRUE(WriteRegDword(platform::RegHive::User, kRegRootPath, value.name, row.value));
            else
                platform::Registry::Default().DeleteValue(platform::RegHive::User, kRegRootPath, value.name);
        }
        CFolimoApp::WriteOutputResolutionDefaults();
        for (const auto& value : values) {
            std::uint32_t read = 0;
            EXPECT_TRUE(ReadRegDword(platform::RegHive::User, kRegRootPath, value.name, &read)) << value.name;
            EXPECT_EQ(read, row.keeps ? row.value : value.fallback) << value.name;
        }
    }
}

TEST_F(StartupTest, StartUpWritesTheResolutionDefaults)
{
    ASSERT_TRUE(WriteRegDword(platform::RegHive::User, kRegRootPath, "PrintOverA3DPI", 200));
    ASSERT_TRUE(Start());
    std::uint32_t value = 0;
    EXPECT_TRUE(ReadRegDword(platform::RegHive::User, kRegRootPath, "ExportUnderA3DPI", &value));
    EXPECT_EQ(value, 320u);
    EXPECT_TRUE(ReadRegDword(platform::RegHive::User, kRegRootPath, "PrintOverA3DPI", &value));
    EXPECT_EQ(value, 200u);
}

TEST_F(StartupTest, TheAboutBoxShowsTheInstalledVersion)
{
    const struct {
        std::uint32_t version;
        const char* text;
    } rows[] = {{200, "2.00"}, {5, "0.05"}, {201, "2.01"}, {0, "0.00"}, {1234, "12.34"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.version);
        EXPECT_EQ(FormatVersion(row.version), QString::fromUtf8(row.text));
    }
    CAboutDlg missing;
    EXPECT_EQ(missing.GetVersionText(), QStringLiteral("0.00"));
    WriteMachineDword(kRegRootPath, "SYSTEMVERSION", 5);
    CAboutDlg installed;
    EXPECT_EQ(installed.GetVersionText(), QStringLiteral("0.05"));
    EXPECT_EQ(installed.windowTitle(), QStringLiteral("Versie-informatie Orbeck Folimo"));
}

TEST_F(StartupTest, TheUsersFoldersAreMadeInTheDocumentsFolder)
{
    const std::string documents = Path("Documenten");
    CFolimoApp::CreateUserFoldersIn(documents);
    EXPECT_FALSE(fs::exists(documents));

    fs::create_directories(documents + "/Folimo2/Job");
    CFolimoApp::CreateUserFoldersIn(documents);
    for (const char* folder : {"Folimo2", "Folimo2/Job", "Folimo2/Template", "Folimo2/Template/Set Template",
                               "Folimo2/Template/Page Template", "Folimo2/Movie"})
        EXPECT_TRUE(fs::is_directory(documents + "/" + folder)) << folder;

    // A file in the way of a folder leaves out what would lie below it.
    const std::string blocked = Path("Geblokkeerd");
    fs::create_directories(blocked);
    { std::ofstream(blocked + "/Folimo2") << "file"; }
    CFolimoApp::CreateUserFoldersIn(blocked);
    EXPECT_TRUE(fs::is_regular_file(blocked + "/Folimo2"));
}

TEST_F(StartupTest, TheProofFolderIsClearedAtStart)
{
    const std::string proof = Path("work/Gyex");
    fs::create_directories(proof);
    { std::ofstream(proof + "/entry.txt") << "entry"; }
    ASSERT_TRUE(Start());
    EXPECT_FALSE(fs::exists(proof));
    EXPECT_TRUE(fs::is_directory(Path("work")));
}

TEST_F(StartupTest, EachJobCommandIsOfferedByItsRule)
{
    ASSERT_TRUE(Start());
    const CommandRouter& commands = Frame()->Commands();
    const struct {
        const char* what;
        bool job;
        bool modified;
    } states[] = {{"no job", false, false}, {"unchanged job", true, false}, {"changed job", true, true}};
    for (const auto& state : states) {
        SCOPED_TRACE(state.what);
        if (state.job && !OpenJob()) {
            AnswerNewJob(QStringLiteral("Regels"), true, 1);
            ASSERT_TRUE(Frame()->Commands().Run(kCommandNewJob));
            ASSERT_NE(OpenJob(), nullptr);
        }
        if (state.modified)
            CFLJobController::GetExistingInstance()->SetModified(true);
        EXPECT_TRUE(commands.IsEnabled(kCommandNewJob));
        EXPECT_TRUE(commands.IsEnabled(kCommandOpenJob));
        EXPECT_TRUE(commands.IsEnabled(kCommandAbout));
        EXPECT_EQ(commands.IsEnabled(kCommandSave), state.modified);
    }
}

TEST_F(StartupTest, NumbersStayInTheCLocaleUnderACommaLocale)
{
    const QByteArray saved = qgetenv("LC_ALL");
    qputenv("LC_ALL", "nl_NL.UTF-8");
    if (!std::setlocale(LC_ALL, "nl_NL.UTF-8")) {
        qunsetenv("LC_ALL");
        GTEST_SKIP() << "nl_NL.UTF-8 is not installed";
    }
    const bool started = Start();
    char number[32];
    std::snprintf(number, sizeof number, "%f", 12.5);
    const std::string monetary = std::setlocale(LC_MONETARY, nullptr);
    const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
    if (saved.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", saved);
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");

    EXPECT_TRUE(started);
    EXPECT_STREQ(number, "12.500000");
    EXPECT_EQ(numeric, "C");
    EXPECT_EQ(monetary, "nl_NL.UTF-8");
}

TEST_F(StartupTest, ASecondCopyThatGetsNoAnswerSaysTheProgramRuns)
{
    ASSERT_TRUE(Start());
    CFolimoApp second;
    second.SetInstanceFolder(QString::fromStdString(RunFolder()));
    // The first copy answers in its event loop, which waits for this one.
    EXPECT_FALSE(second.InitInstance({}));
    EXPECT_TRUE(messages_.Showed(20064));
    EXPECT_EQ(second.GetMainFrame(), nullptr);
    EXPECT_TRUE(Frame()->isVisible());
}

// Another copy that holds the lock, on a thread of its own as another
// process would. It answers nothing: for `busyMs` it still listens, as a copy
// whose event loop is busy just before its close; then it closes, and ends
// after `closingMs`, or when told to when that is negative. Closing, it shows
// a window at `shown` (none when empty): a question when `asks`, else its
// save's progress.
class ClosingCopy {
public:
    explicit ClosingCopy(const std::string& folder, int busyMs = 0, int closingMs = -1, QRect shown = QRect(),
                         bool asks = true)
    {
        thread_ = std::thread([this, folder, busyMs, closingMs, shown, asks, ended = release_.get_future()] {
            platform::SingleInstance copy(QStringLiteral("ORBECK_FOLIMO2"), QString::fromStdString(folder));
            const bool holds = copy.TryAcquire() && copy.IsHolder();
            if (busyMs > 0) {
                holding_.set_value(holds);
                std::this_thread::sleep_for(std::chrono::milliseconds(busyMs));
                copy.StopAnswering();
            } else {
                copy.StopAnswering();
                copy.SetClosingQuestion(shown, asks);
                holding_.set_value(holds);
            }
            if (closingMs < 0)
                ended.wait();
            else
                ended.wait_for(std::chrono::milliseconds(closingMs));
        });
        held_ = holding_.get_future().get();
    }
    ~ClosingCopy() { End(); }

    bool Held() const { return held_; }
    void End()
    {
        if (!thread_.joinable())
            return;
        release_.set_value();
        thread_.join();
    }

private:
    std::promise<bool> holding_;
    std::promise<void> release_;
    std::thread thread_;
    bool held_ = false;
};

// A start while another copy is closing (it holds the lock and no longer
// answers, as from its ExitInstance on) waits for that copy to end, then
// starts, without a word to the user. So does one that asked the copy just
// before its close, while its event loop was busy: the close drops the
// request, and the start then finds the copy closing.
TEST_F(StartupTest, AStartDuringACloseStartsOnceTheClosingCopyHasEnded)
{
    static constexpr int kCloseMs = 400;
    for (const int busyMs : {0, 500}) {
        SCOPED_TRACE(busyMs ? "asked before the close" : "closing");
        Quit();
        messages_.shown.clear();
        app_ = std::make_unique<CFolimoApp>();
        app_->SetInstanceFolder(QString::fromStdString(RunFolder()));
        QElapsedTimer waited;
        waited.start();
        ClosingCopy closing(RunFolder(), busyMs, kCloseMs);
        ASSERT_TRUE(closing.Held());
        const bool started = app_->InitInstance({});
        const qint64 elapsed = waited.elapsed();
        closing.End();
        EXPECT_TRUE(started);
        EXPECT_GE(elapsed, busyMs + kCloseMs / 2);
        EXPECT_TRUE(messages_.shown.empty());
        ASSERT_NE(Frame(), nullptr);
        EXPECT_TRUE(Frame()->isVisible());
    }
}

// A copy that runs and answers, started while the box was up, on a thread of
// its own with an event loop as another process would have.
class AnsweringCopy {
public:
    explicit AnsweringCopy(const std::string& folder)
    {
        thread_.reset(QThread::create([this, folder] {
            platform::SingleInstance copy(QStringLiteral("ORBECK_FOLIMO2"), QString::fromStdString(folder));
            QObject::connect(&copy, &platform::SingleInstance::ActivateRequested, [this] { ++requests_; });
            holding_.set_value(copy.TryAcquire() && copy.IsHolder());
            QEventLoop loop;
            QTimer look;
            QObject::connect(&look, &QTimer::timeout, [&loop] {
                if (QThread::currentThread()->isInterruptionRequested())
                    loop.quit();
            });
            look.start(10);
            loop.exec();
        }));
        thread_->start();
        held_ = holding_.get_future().get();
    }
    ~AnsweringCopy()
    {
        thread_->requestInterruption();
        thread_->wait();
    }

    bool Held() const { return held_; }
    int Requests() const { return requests_; }

private:
    std::promise<bool> holding_;
    std::unique_ptr<QThread> thread_;
    std::atomic<int> requests_{0};
    bool held_ = false;
};

// Calls `act` once with the box that says the copy before is still closing,
// when it shows; the watch lasts as long as the timer returned.
std::unique_ptr<QTimer> WhenTheClosingBoxShows(std::function<void(ClosingCopyWait&)> act)
{
    auto look = std::make_unique<QTimer>();
    QTimer* timer = look.get();
    QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act)] {
        auto* box = qobject_cast<ClosingCopyWait*>(QApplication::activeModalWidget());
        if (!box)
            return;
        timer->stop();
        // A box that does not go by itself fails the test instead of
        // holding it up.
        QTimer::singleShot(10000, box, [box] { box->button(QMessageBox::Cancel)->click(); });
        act(*box);
    });
    timer->start(10);
    return look;
}

// A copy still closing when the silent wait is over: the start says so in a
// box that goes by itself once that copy has ended, and the program then
// starts; the user may stop waiting instead, and nothing starts.
TEST_F(StartupTest, AStartWhoseClosingCopyOutlivesTheWaitSaysSoAndStartsWhenItEnds)
{
    for (const bool stopWaiting : {false, true}) {
        SCOPED_TRACE(stopWaiting ? "the user stops waiting" : "the copy ends");
        Quit();
        ClosingCopy closing(RunFolder());
        ASSERT_TRUE(closing.Held());
        app_ = std::make_unique<CFolimoApp>();
        app_->SetInstanceFolder(QString::fromStdString(RunFolder()));
        app_->SetClosingWait(100);
        QString said;
        const auto watch = WhenTheClosingBoxShows([&](ClosingCopyWait& box) {
            said = box.text();
            if (stopWaiting)
                box.button(QMessageBox::Cancel)->click();
            else
                closing.End();
        });
        const bool started = app_->InitInstance({});
        closing.End();

        EXPECT_EQ(said, LoadString(20098));
        EXPECT_TRUE(said.contains(QStringLiteral("wordt nog afgesloten")));
        EXPECT_EQ(started, !stopWaiting);
        EXPECT_EQ(Frame() && Frame()->isVisible(), !stopWaiting);
        EXPECT_TRUE(messages_.shown.empty());
        // A start that gave up holds nothing that would stop the next one.
        platform::SingleInstance next(QStringLiteral("ORBECK_FOLIMO2"), QString::fromStdString(RunFolder()));
        EXPECT_EQ(next.TryAcquire(), stopWaiting);
    }
}

// The box says what the closing copy is doing: waiting for the answer to
// its question, or saving the job, its progress in sight, with nothing for
// the user to answer.
TEST_F(StartupTest, TheClosingBoxSaysWhetherTheCopyAsksOrSaves)
{
    for (const bool asks : {true, false}) {
        SCOPED_TRACE(asks ? "a question" : "the save's progress");
        Quit();
        ClosingCopy closing(RunFolder(), 0, -1, QRect(100, 100, 300, 120), asks);
        ASSERT_TRUE(closing.Held());
        app_ = std::make_unique<CFolimoApp>();
        app_->SetInstanceFolder(QString::fromStdString(RunFolder()));
        app_->SetClosingWait(5000);
        QString said;
        const auto watch = WhenTheClosingBoxShows([&](ClosingCopyWait& box) {
            said = box.text();
            closing.End();
        });
        EXPECT_TRUE(app_->InitInstance({}));
        EXPECT_EQ(said, LoadString(asks ? 20099 : 38140));
        EXPECT_EQ(said.contains(QStringLiteral("antwoord")), asks) << said.toStdString();
    }
}

// What the closing copy reports of the window its close shows: the save's
// progress window is work, a message box a question.
TEST_F(StartupTest, TheClosingCopyReportsItsSaveProgressAsWorkAndAQuestionAsAQuestion)
{
    platform::SingleInstance closing(QStringLiteral("REPORT_TEST"), QString::fromStdString(RunFolder()));
    ASSERT_TRUE(closing.TryAcquire());
    closing.StopAnswering();
    const platform::SingleInstance waiting(QStringLiteral("REPORT_TEST"), QString::fromStdString(RunFolder()));
    ClosingQuestionReport report(closing);
    report.Start();
    const auto reads = [&waiting](bool wantAsks) {
        bool asks = !wantAsks;
        return !waiting.HolderQuestion(&asks).isEmpty() && asks == wantAsks;
    };

    CFLDlgSaveProgress progress;
    progress.setWindowModality(Qt::ApplicationModal);
    progress.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return reads(false); }, 5000));
    progress.hide();
    EXPECT_TRUE(QTest::qWaitFor([&] { return waiting.HolderQuestion().isEmpty(); }, 5000));

    QMessageBox question(QMessageBox::Question, QStringLiteral("Folimo"), QStringLiteral("Opslaan?"),
                         QMessageBox::Yes | QMessageBox::No);
    question.setWindowModality(Qt::ApplicationModal);
    question.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return reads(true); }, 5000));
    question.hide();
    report.Stop();
    EXPECT_TRUE(waiting.HolderQuestion().isEmpty());
}

// The box of a start that waits for a closing copy stands beside that
// copy's question and on its screen: right of it, else left, below, above;
// where none has room, on the screen over as little of the question as may
// be.
TEST_F(StartupTest, TheClosingBoxStandsBesideTheQuestionOnItsScreen)
{
    const QRect screen(0, 0, 1600, 900);
    const QSize box(345, 86);
    const struct {
        const char* what;
        QRect question;
        QRect screen;
        QPoint expected;
    } cases[] = {
        {"room on the right", QRect(649, 446, 284, 86), screen, QPoint(949, 446)},
        {"the question at the right edge", QRect(1300, 400, 284, 86), screen, QPoint(939, 400)},
        {"the question as wide as the screen", QRect(0, 400, 1600, 86), screen, QPoint(0, 502)},
        {"the question at the bottom", QRect(0, 800, 1600, 100), screen, QPoint(0, 698)},
        {"the question low at the right", QRect(1300, 850, 284, 86), screen, QPoint(939, 814)},
        {"on a second screen", QRect(1700, 100, 284, 86), QRect(1600, 0, 1280, 1024), QPoint(2000, 100)},
        {"no room anywhere: the least covered", QRect(0, 0, 400, 200), QRect(0, 0, 400, 250), QPoint(0, 164)},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        const QPoint place = ClosingCopyWait::PlaceBeside(box, row.question, row.screen);
        EXPECT_EQ(place, row.expected);
        EXPECT_TRUE(row.screen.contains(QRect(place, box)));
        if (row.screen.width() > 400) {
            EXPECT_FALSE(QRect(place, box).intersects(row.question));
        }
    }
}

// The closing copy ends while the box is up and a further start takes the
// lock first: that one runs, and the start behind the box asks it forward
// and ends, so that two editors never show side by side.
TEST_F(StartupTest, AFurtherStartWhileTheClosingBoxIsUpLeavesOneEditor)
{
    ClosingCopy closing(RunFolder());
    ASSERT_TRUE(closing.Held());
    app_ = std::make_unique<CFolimoApp>();
    app_->SetInstanceFolder(QString::fromStdString(RunFolder()));
    app_->SetClosingWait(100);
    std::unique_ptr<AnsweringCopy> further;
    const auto watch = WhenTheClosingBoxShows([&](ClosingCopyWait&) {
        closing.End();
        further = std::make_unique<AnsweringCopy>(RunFolder());
    });
    EXPECT_FALSE(app_->InitInstance({}));
    ASSERT_TRUE(further);
    EXPECT_TRUE(further->Held());
    EXPECT_EQ(further->Requests(), 1);
    EXPECT_EQ(Frame(), nullptr);
    EXPECT_TRUE(messages_.shown.empty());
}

// A copy that holds the lock without its socket runs: the start says so at
// once instead of waiting for it as for one that closes.
TEST_F(StartupTest, ACopyWithoutItsSocketIsSaidToRunWithoutAWait)
{
    platform::SingleInstance running(QStringLiteral("ORBECK_FOLIMO2"), QString::fromStdString(RunFolder()));
    ASSERT_TRUE(running.TryAcquire());
    const QString socket = QStringLiteral("%1/ORBECK_FOLIMO2-%2.socket")
                               .arg(QString::fromStdString(RunFolder()))
                               .arg(::getuid());
    ASSERT_TRUE(QFile::remove(socket));
    app_ = std::make_unique<CFolimoApp>();
    app_->SetInstanceFolder(QString::fromStdString(RunFolder()));
    bool boxShown = false;
    const auto watch = WhenTheClosingBoxShows([&boxShown](ClosingCopyWait& box) {
        boxShown = true;
        box.button(QMessageBox::Cancel)->click();
    });
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(app_->InitInstance({}));
    EXPECT_LT(timer.elapsed(), 2500) << "waited as for a closing copy";
    EXPECT_FALSE(boxShown);
    EXPECT_TRUE(messages_.Showed(20064));
    EXPECT_EQ(Frame(), nullptr);
}

TEST_F(StartupTest, TheStartDialogsAnswersDecideHowStartUpGoesOn)
{
    ASSERT_TRUE(SetDisplaySplash(1));
    app_ = std::make_unique<CFolimoApp>();
    app_->SetInstanceFolder(QString::fromStdString(RunFolder()));
    app_->SetStartDialogRunner([](CFLDlgSplash& dialog) {
        dialog.reject();
        return dialog.result();
    });
    EXPECT_FALSE(app_->InitInstance({}));
    EXPECT_EQ(Frame(), nullptr);
    Quit();

    // New job: the dialog the command runs is filled as the user would.
    app_ = std::make_unique<CFolimoApp>();
    app_->SetInstanceFolder(QString::fromStdString(RunFolder()));
    app_->SetStartDialogRunner([](CFLDlgSplash& dialog) {
        dialog.GetShowNextTimeBox()->setChecked(false);
        dialog.GetNewJobButton()->click();
        return dialog.result();
    });
    bool filled = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CFLDlgCreateNewJob*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->SetJobName(QStringLiteral("Start"));
        dialog->SetFolder(QString::fromStdString(Jobs()));
        dialog->SetPageSetupRunner(
            [](CFLDlgFreeMount& setup) { return AnswerPageSetup(setup, "A4", true, 1); });
        dialog->accept();
        filled = true;
    });
    ASSERT_TRUE(app_->InitInstance({}));
    EXPECT_TRUE(filled);
    ASSERT_NE(OpenJob(), nullptr);
    EXPECT_STREQ(OpenJob()->GetJobName(), "Start");
    EXPECT_EQ(GetDisplaySplash(), 0);
}

TEST_F(StartupTest, TheStartDialogRecordsTheButtonAndTheCheckBox)
{
    const struct {
        const char* what;
        int button;
        bool showNextTime;
    } rows[] = {{"new job", CFLDlgSplash::kAnswerNewJob, true},
                {"select job", CFLDlgSplash::kAnswerSelectJob, false},
                {"close", CFLDlgSplash::kAnswerClose, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(SetDisplaySplash(row.showNextTime ? 0 : 1));
        CFLDlgSplash dialog;
        EXPECT_TRUE(dialog.GetShowNextTimeBox()->isChecked());
        dialog.GetShowNextTimeBox()->setChecked(row.showNextTime);
        QPushButton* buttons[] = {dialog.GetNewJobButton(), dialog.GetSelectJobButton(), dialog.GetCloseButton()};
        buttons[row.button]->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.GetAnswer(), row.button);
        EXPECT_EQ(GetDisplaySplash(), row.showNextTime ? 1 : 0);
    }
    EXPECT_TRUE(CFLDlgSplash().GetNewJobButton()->isDefault());

    // Closed otherwise: rejected, the preference as it was.
    ASSERT_TRUE(SetDisplaySplash(1));
    CFLDlgSplash dialog;
    dialog.GetShowNextTimeBox()->setChecked(false);
    dialog.reject();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(GetDisplaySplash(), 1);
}

TEST(StartPictureTest, ThePictureFillsItsSizeWithTheVersionWrittenOverIt)
{
    const QImage picture = gfx::LoadPictureResource(220);
    ASSERT_EQ(picture.size(), kStartPictureSize);
    QImage drawn(kStartPictureSize, QImage::Format_RGB32);
    drawn.fill(Qt::black);
    {
        QPainter painter(&drawn);
        DrawStartPicture(painter);
    }
    const QImage expected = picture.convertToFormat(QImage::Format_RGB32);
    // Away from the version text the picture stands as drawn.
    for (const QPoint at : {QPoint(0, 0), QPoint(444, 0), QPoint(0, 399), QPoint(222, 150), QPoint(100, 380)})
        EXPECT_EQ(drawn.pixel(at), expected.pixel(at)) << at.x() << "," << at.y();
    const QRect version(kStartPictureVersionAt, QSize(60, 24));
    int changed = 0;
    for (int y = version.top(); y <= version.bottom(); ++y)
        for (int x = version.left(); x <= version.right(); ++x)
            changed += drawn.pixel(x, y) != expected.pixel(x, y);
    EXPECT_GT(changed, 20);
}

// A closing mark that is not a plain file (a pipe left in the runtime
// folder) is no mark: a start reads it without waiting, finds the copy
// running and asks it forward.
TEST_F(StartupTest, AClosingMarkThatIsAPipeIsIgnoredWithoutHoldingAStartUp)
{
    AnsweringCopy running(RunFolder());
    ASSERT_TRUE(running.Held());
    const std::string mark = RunFolder() + "/ORBECK_FOLIMO2-" + std::to_string(::getuid()) + ".closing";
    ASSERT_EQ(::mkfifo(mark.c_str(), 0600), 0);
    app_ = std::make_unique<CFolimoApp>();
    app_->SetInstanceFolder(QString::fromStdString(RunFolder()));
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(app_->InitInstance({}));
    EXPECT_LT(timer.elapsed(), 2500) << "waited as for a closing copy";
    EXPECT_EQ(running.Requests(), 1);
    EXPECT_EQ(Frame(), nullptr);
    EXPECT_TRUE(messages_.shown.empty());
}

// A start on a thread of its own, as another process would make it, while
// the copy before holds the lock: it looks once, then waits as start-up
// does until that copy has ended (the start then holds the lock) or answers
// again (the start asks it forward).
class WaitingStart {
public:
    enum class Outcome { kWaiting, kHolding, kAskedForward, kNotAnswered, kGaveUp };

    explicit WaitingStart(const std::string& folder)
    {
        thread_.reset(QThread::create([this, folder] {
            platform::SingleInstance start(QStringLiteral("ORBECK_FOLIMO2"), QString::fromStdString(folder));
            const bool atOnce = start.TryAcquire();
            looked_.set_value({atOnce, start.HolderIsClosing()});
            QElapsedTimer waited;
            waited.start();
            Outcome outcome = atOnce ? Outcome::kHolding : Outcome::kGaveUp;
            while (!atOnce && waited.elapsed() < 10000) {
                if (start.TryAcquire()) {
                    outcome = Outcome::kHolding;
                    break;
                }
                if (!start.HolderIsClosing()) {
                    outcome = start.AskHolderToActivate() ? Outcome::kAskedForward : Outcome::kNotAnswered;
                    break;
                }
                QThread::msleep(20);
            }
            outcome_ = outcome;
        }));
        thread_->start();
        const std::pair<bool, bool> looked = looked_.get_future().get();
        heldAtOnce_ = looked.first;
        sawClosing_ = looked.second;
    }
    ~WaitingStart() { thread_->wait(); }

    bool HeldAtOnce() const { return heldAtOnce_; }
    bool SawClosing() const { return sawClosing_; }
    Outcome Current() const { return outcome_; }
    // Keeps this thread's events going (the copy answers in them) until the
    // start has decided.
    Outcome Decided()
    {
        QElapsedTimer waited;
        waited.start();
        while (outcome_ == Outcome::kWaiting && waited.elapsed() < 15000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(5);
        }
        return outcome_;
    }

private:
    std::promise<std::pair<bool, bool>> looked_;
    std::unique_ptr<QThread> thread_;
    std::atomic<Outcome> outcome_{Outcome::kWaiting};
    bool heldAtOnce_ = false;
    bool sawClosing_ = false;
};

// Answers the save question of a close once `whileAsked` has run.
class SaveQuestionWithAStart : public UserQuestions {
public:
    SaveQuestionWithAStart(int answer, std::function<void()> whileAsked)
        : answer_(answer), whileAsked_(std::move(whileAsked))
    {
        UserQuestions::Register(this);
    }
    ~SaveQuestionWithAStart() override { UserQuestions::Register(nullptr); }

    std::vector<int> asked;

protected:
    int Ask(int stringId, const QString&, Buttons) override
    {
        asked.push_back(stringId);
        whileAsked_();
        return answer_;
    }

private:
    int answer_;
    std::function<void()> whileAsked_;
};

// A copy counts as closing from the moment its window's close begins, while
// it asks whether to save the changed job: a start made then waits, and
// starts once that copy has ended. When the user cancels the close, the copy
// withdraws its mark and answers again, and the waiting start asks it
// forward instead of starting beside it.
TEST_F(StartupTest, AStartWhileTheClosingCopyAsksItsSaveQuestionWaitsForTheAnswer)
{
    for (const int answer : {UserQuestions::kNo, UserQuestions::kCancel}) {
        SCOPED_TRACE(answer == UserQuestions::kNo ? "the copy closes" : "the close is cancelled");
        ASSERT_TRUE(Start());
        SaveNewJob(QStringLiteral("Zomer"), Jobs() + (answer == UserQuestions::kNo ? "/closed" : "/kept"), 1);
        ASSERT_TRUE(CFLJobController::GetExistingInstance()->SetModified(true));
        std::unique_ptr<WaitingStart> start;
        {
            SaveQuestionWithAStart question(answer, [&] { start = std::make_unique<WaitingStart>(RunFolder()); });
            EXPECT_EQ(Frame()->close(), answer == UserQuestions::kNo);
            EXPECT_EQ(question.asked, std::vector<int>{20026});
        }
        UserQuestions::Register(&questions_);
        ASSERT_TRUE(start);
        EXPECT_FALSE(start->HeldAtOnce());
        EXPECT_TRUE(start->SawClosing());
        if (answer == UserQuestions::kNo) {
            // Closed, but not yet ended: the start still waits.
            QThread::msleep(200);
            EXPECT_EQ(start->Current(), WaitingStart::Outcome::kWaiting);
            Quit();
            EXPECT_EQ(start->Decided(), WaitingStart::Outcome::kHolding);
        } else {
            EXPECT_EQ(start->Decided(), WaitingStart::Outcome::kAskedForward);
            ASSERT_NE(Frame(), nullptr);
            EXPECT_TRUE(Frame()->isVisible());
            ASSERT_TRUE(CFLJobController::GetExistingInstance()->SetModified(false));
            Quit();
        }
        start.reset();
    }
}

}  // namespace
}  // namespace apptest
