/*
 * Builds the surroundings that a movie export dialog needs in a test and takes them down again.
 * SetUp prepares the movie folder and its setting, the recording exporter, the exchange paths and
 * the database folders, and then starts QuickTime support. A test usually imports photos, queues
 * answers in chooser_ and questions_, calls Show() and reaches the widgets through Control(). The
 * dialog gets pointers into the fixture, so it is destroyed before anything else is taken down.
 */
#pragma once

#include "common/RegistryAccess.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/database/CFLImageFileLocator.h"
#include "output/MovieSupport.h"
#include "output/dialogs/CFLDlgExportToMovieSetting.h"
#include "output/dialogs/MoviePathChooser.h"
#include "output/movie/MovieExchangePaths.h"
#include "output/movie/MovieExporter.h"
#include "platform/images/ImageFileWriters.h"
#include "support/ArgumentRecorder.h"
#include "support/FakeMoviePlayback.h"
#include "support/MarkedPicture.h"
#include "support/UserServiceDoubles.h"

#include "common/TestSettings.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QThread>

#include <deque>
#include <memory>

namespace movietest {

// Answers the file dialogs from queues and keeps the folders they opened in.
struct ScriptedChooser : MoviePathChooser {
    QString ChooseMovieFile(QWidget*, const QString& title, const QString& folder, const QStringList& filters) override
    {
        titles << title;
        folders << folder;
        lastFilters = filters;
        return Next();
    }
    QString ChooseMusicFile(QWidget*, const QString& folder, const QStringList& filters) override
    {
        // Music requests add a folder but no title, so titles and folders don't match by index
        // once both kinds of dialog have been opened.
        folders << folder;
        lastFilters = filters;
        return Next();
    }
    // Both kinds of dialog draw from one queue, so answers must be queued in the order the dialogs
    // open. An empty queue gives a null string.
    QString Next()
    {
        if (answers.empty())
            return QString();
        const QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<QString> answers;
    QStringList titles;
    QStringList folders;
    QStringList lastFilters;
};

// A movie dialog over an image database of its own with photos in group 0,
// a movie program folder with a recording exporter, movies playable through
// fake players, and messages and questions answered by the test.
class MovieDialogFixture : public TestSettings {
protected:
    void SetUp() override
    {
        TestSettings::SetUp();
        ASSERT_TRUE(QDir().mkpath(MovieFolder()));
        WriteMachineString(kRegRootPath, "MOVIE_FOLDER", MovieFolder().toStdString());
        ASSERT_TRUE(ArgumentRecorder::Write(Exporter()));
        ASSERT_TRUE(MovieExchangePaths::ForThisUser(&paths_));
        // Creates a folder, although the name looks like that of a file.
        ASSERT_TRUE(QDir().mkpath(Q(Temp("job/Album.JOB"))));
        ASSERT_TRUE(database_.SetImageContentsFolder(Temp("job/Album.JOB")));
        ASSERT_TRUE(database_.SetWorkImageContentsFolder(Temp("job/work/Album.JOB")));
        database_.SetFileLocator(&locator_);
        StartQuickTime(true);
    }
    void TearDown() override
    {
        // The dialog holds the database, the chooser and a callback into this fixture, so it goes
        // while they are all still in use.
        dialog_.reset();
        StopQuickTime();
        LetExporterEnd();
        QDir(Q(paths_.base)).removeRecursively();
        TestSettings::TearDown();
    }

    static QString Q(const std::string& path) { return QString::fromStdString(path); }
    // The space in the name makes the tests cover paths that need care when a program is started.
    QString MovieFolder() const { return Q(Temp("Movie Program")); }
    QString Exporter() const { return MovieFolder() + QStringLiteral("/ReelWriter"); }

    // Numbering starts at 0 in each call: a count of 3 writes photo0.jpg to photo2.jpg, and a
    // second call writes over the same files. Photos go to the group that Show() opens by default.
    void ImportPhotos(int count)
    {
        ASSERT_TRUE(QDir().mkpath(Q(Temp("photos"))));
        for (int i = 0; i < count; ++i) {
            const std::string path = Temp("photos") + "/photo" + std::to_string(i) + ".jpg";
            ASSERT_TRUE(platform::WriteJpegFile(path, MarkedPicture(96, 64), 90, {}));
            ASSERT_NE(database_.ImportImage(path, 0, false), nullptr) << database_.GetLastError();
        }
    }

    CFLDlgExportToMovieSetting& Show(int group = 0, const platform::Volumes* volumes = nullptr)
    {
        MovieDialogServices services;
        services.playback = [this] { return players_.Make(); };
        services.chooser = &chooser_;
        services.volumes = volumes;
        // On a second call the new dialog is built before the old one is destroyed, so for a
        // moment both exist.
        dialog_ = std::make_unique<CFLDlgExportToMovieSetting>(nullptr, &database_, group, services);
        dialog_->show();
        dialog_->activateWindow();
        // EXPECT is used because ASSERT can't return from a function that has a result. A window
        // that doesn't become active is recorded and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
        return *dialog_;
    }

    // Needs an earlier Show(). A wrong name or widget type records a failure and returns null,
    // which the caller still gets.
    template <typename Widget>
    Widget* Control(const char* name) const
    {
        auto* widget = dialog_->findChild<Widget*>(QString::fromUtf8(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // The string ids of the messages shown, in order; 0 for a text of none
    // of the movie dialog's messages.
    std::vector<int> ShownIds() const
    {
        static const int ids[] = {20005, 20010, 20062, 20065, 20068, 20069, 20075, 20076, 20095,
                                  38261, 38262, 38263, 38264, 38265};
        std::vector<int> shown;
        for (const QString& text : messages_.shown) {
            int found = 0;
            for (const int id : ids) {
                const QString table = LoadString(static_cast<unsigned>(id));
                const QString head = table.left(table.indexOf(QStringLiteral("%1")));
                // A message with a placeholder is known by the text before it: "Cannot write %1."
                // would match whatever starts with "Cannot write ". Without "%1" the head is the
                // whole text, so only an equal message counts. A text that begins with "%1" has an
                // empty head, which would match everything, and is left to the equality test as
                // well.
                if (text == table || (!head.isEmpty() && table.contains(QStringLiteral("%1")) && text.startsWith(head)))
                    found = id;
            }
            shown.push_back(found);
        }
        return shown;
    }

    // Hidden entries are not listed.
    QStringList ExchangeEntries() const
    {
        return QDir(Q(paths_.base)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    // Writes the file "go" into the movie folder, then polls every 10 ms until the exporter is no
    // longer busy. After 10 seconds it gives up without a failure, so a stuck exporter can't hang
    // the test run.
    void LetExporterEnd()
    {
        QFile go(MovieFolder() + QStringLiteral("/go"));
        if (go.open(QIODevice::WriteOnly))
            go.close();
        const QDeadlineTimer deadline(10000);
        while (MovieExporter::IsBusy() && !deadline.hasExpired())
            QThread::msleep(10);
    }

    CFLFolderTreeDB database_;
    // Takes the address of database_, which must therefore be declared first; SetUp makes the link
    // the other way.
    CFLImageFileLocator locator_{&database_};
    MovieExchangePaths paths_;
    FakeMoviePlaybacks players_;
    ScriptedChooser chooser_;
    fltest::RecordedMessages messages_;
    fltest::ScriptedQuestions questions_;
    std::unique_ptr<CFLDlgExportToMovieSetting> dialog_;
};

}  // namespace movietest
