// A second start of the editor, made while the running copy asks whether to
// save its changed job on Bestand > Afsluiten: the running copy is this
// test's program, the second start a process of the editor of its own,
// sharing the running copy's one-copy lock. Its box stands beside the
// question, never over it; Nee lets it start, Annuleren brings the running
// copy forward and ends it at once.

#include "AppFixture.h"
#include "EditorProcessHome.h"

#include "app/menus/MainMenuTable.h"
#include "app/shell/MessageBoxUserQuestions.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace apptest {
namespace {

class SecondStartUserPathTest : public AppFixture {
protected:
    void TearDown() override
    {
        if (second_.state() != QProcess::NotRunning) {
            second_.kill();
            second_.waitForFinished(5000);
        }
        UserQuestions::Register(&questions_);
        AppFixture::TearDown();
    }

    // The editor in a home of its own, its one-copy lock where this
    // program's is.
    void StartSecond()
    {
        ASSERT_TRUE(secondHome_.isValid());
        const QProcessEnvironment environment = EditorProcessHome(secondHome_, QString::fromStdString(RunFolder()));
        ASSERT_FALSE(environment.isEmpty());
        second_.setProcessEnvironment(environment);
        second_.start(QStringLiteral(FOLIMO2_PATH), {});
        ASSERT_TRUE(second_.waitForStarted(10000));
    }

    // What the second start has said so far.
    const QByteArray& SecondSaid()
    {
        said_ += second_.readAllStandardError();
        return said_;
    }

    // The rectangle of the second start's box, as its window last stood;
    // empty until it has shown.
    QRect SecondBox()
    {
        static const QRegularExpression placed(
            QStringLiteral("box stands at QRect\\((-?\\d+),(-?\\d+) (\\d+)x(\\d+)\\)"));
        QRect box;
        auto found = placed.globalMatch(QString::fromUtf8(SecondSaid()));
        while (found.hasNext()) {
            const QRegularExpressionMatch match = found.next();
            box = QRect(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                        match.captured(4).toInt());
        }
        return box;
    }

    QTemporaryDir secondHome_;
    QProcess second_;
    QByteArray said_;
};

TEST_F(SecondStartUserPathTest, TheBoxStandsBesideTheCloseQuestionAndFollowsItsAnswer)
{
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Cancel}) {
        SCOPED_TRACE(answer == QMessageBox::No ? "Nee" : "Annuleren");
        ASSERT_TRUE(Start());
        SaveNewJob(QStringLiteral("Zomer"), Jobs() + (answer == QMessageBox::No ? "/closed" : "/kept"), 1);
        ASSERT_TRUE(CFLJobController::GetExistingInstance()->SetModified(true));
        Frame()->showMaximized();
        MessageBoxUserQuestions boxes;
        UserQuestions::Register(&boxes);
        said_.clear();

        // Inside the question's own event loop: the second start is made
        // once the question shows, and the question answered once the box
        // stands.
        QRect question;
        QRect box;
        bool answered = false;
        QElapsedTimer sinceAnswer;
        QTimer driver;
        driver.setInterval(20);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!shown || !shown->isVisible() || answered)
                return;
            if (question.isEmpty()) {
                question = shown->frameGeometry();
                StartSecond();
                return;
            }
            box = SecondBox();
            if (box.isEmpty() && second_.state() != QProcess::NotRunning)
                return;
            question = shown->frameGeometry();
            answered = true;
            sinceAnswer.start();
            shown->button(answer)->click();
        });
        driver.start();
        ASSERT_TRUE(ChooseMenuItem(kCmdExit));
        ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 60000));
        driver.stop();
        UserQuestions::Register(&questions_);

        ASSERT_FALSE(box.isEmpty()) << SecondSaid().constData();
        EXPECT_FALSE(box.intersects(question)) << "box " << box.x() << "," << box.y() << " " << box.width() << "x"
                                               << box.height() << " over the question " << question.x() << ","
                                               << question.y() << " " << question.width() << "x"
                                               << question.height();
        const QRect screen = QApplication::primaryScreen()->geometry();
        EXPECT_TRUE(screen.contains(box));
        if (answer == QMessageBox::No) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return Frame() && !Frame()->isVisible(); }, 10000));
            Quit();
            EXPECT_TRUE(QTest::qWaitFor([&] { return SecondSaid().contains("start-up done"); }, 60000))
                << SecondSaid().constData();
            EXPECT_EQ(second_.state(), QProcess::Running);
        } else {
            // The second start ends as soon as this copy has answered its
            // request to come forward, which it makes within a second.
            EXPECT_TRUE(QTest::qWaitFor([&] { return second_.state() == QProcess::NotRunning; }, 5000));
            EXPECT_LT(sinceAnswer.elapsed(), 1000);
            EXPECT_EQ(second_.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(second_.exitCode(), 0);
            EXPECT_FALSE(SecondSaid().contains("start-up done"));
            ASSERT_NE(Frame(), nullptr);
            EXPECT_TRUE(Frame()->isVisible());
            ASSERT_TRUE(CFLJobController::GetExistingInstance()->SetModified(false));
        }
        second_.kill();
        second_.waitForFinished(5000);
        Quit();
    }
}

}  // namespace
}  // namespace apptest
