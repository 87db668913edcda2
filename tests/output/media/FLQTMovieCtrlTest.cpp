/*
 * Drives a movie control through opening, playing, stopping, failing and closing, with a fake
 * playback as its back end, and checks what it reports and where it lies. The control gets its
 * playback from a factory lambda, so a test plays the back end's part by calling ReachEnd, Fail or
 * LearnPictureSize on the fake and then reads the calls it recorded. StartQuickTime has to come
 * before OpenMovie. The last test writes a short WAV and plays it through the real back end where
 * one is usable.
 */
#include "output/media/FLQTMovieCtrl.h"

#include "output/MovieSupport.h"
#include "output/media/QtMoviePlayback.h"
#include "support/FakeMoviePlayback.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

class MovieCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartQuickTime(true);
        placeholder.resize(200, 100);
        ASSERT_TRUE(control->AttachToDialogItem(&placeholder));
    }
    void TearDown() override { StopQuickTime(); }

    // Looked up anew on each use, so it gives the playback made last, and null until the control
    // has asked the factory for one.
    FakeMoviePlayback* Fake() const { return playbacks.made.empty() ? nullptr : playbacks.made.back(); }

    // Declared first and so destroyed last: the factory lambda reaches it through this, and it
    // must outlive the placeholder.
    FakeMoviePlaybacks playbacks;
    QWidget placeholder;
    FLQTMovieCtrl* control = new FLQTMovieCtrl([this] { return playbacks.Make(); });
};

TEST_F(MovieCtrlTest, PathsUpTo255BytesOpen)
{
    const QString prefix = QStringLiteral("/tmp/");
    for (const int length : {255, 256}) {
        // The letters are ASCII, so characters count as bytes: the prefix's 5 plus 250 letters
        // make 255, which opens, and 251 letters make 256, which is refused.
        const QString path = prefix + QString(length - prefix.size(), QLatin1Char('m'));
        EXPECT_EQ(control->OpenMovie(path, false, true), length == 255) << length;
    }
    EXPECT_FALSE(control->OpenMovie(QString(), false, true));
}

TEST_F(MovieCtrlTest, NothingOpensWithoutABackEnd)
{
    StopQuickTime();
    EXPECT_FALSE(control->OpenMovie(QStringLiteral("/tmp/a.mov"), false, true));
    EXPECT_TRUE(playbacks.made.empty());
}

TEST_F(MovieCtrlTest, AFileThatCannotOpenLeavesTheControlClosed)
{
    ASSERT_TRUE(control->OpenMovie(QStringLiteral("/tmp/good.mov"), false, true));
    Fake()->unplayable.insert(QStringLiteral("/tmp/broken.mov"));
    EXPECT_FALSE(control->OpenMovie(QStringLiteral("/tmp/broken.mov"), false, true));
    EXPECT_FALSE(control->IsOpen());
    // The old movie was closed before the new one was tried.
    EXPECT_TRUE(Fake()->calls.contains(QStringLiteral("Close")));
}

TEST_F(MovieCtrlTest, TheDoneCallbackFiresOncePerPlay)
{
    std::vector<int> done;
    control->SetDoneCallback([&](int value) { done.push_back(value); }, 7);
    ASSERT_TRUE(control->OpenMovie(QStringLiteral("/tmp/a.wav"), false, false));

    control->Play(true);
    Fake()->ReachEnd();
    // The play has already ended, so a second report of the end must not call back again.
    Fake()->ReachEnd();
    EXPECT_EQ(done, std::vector<int>{7});
    EXPECT_FALSE(control->IsPlaying());

    control->Play(false);
    Fake()->ReachEnd();
    EXPECT_EQ(done, (std::vector<int>{7, 7}));
    // Counted over the whole test: the two plays together rewind once.
    EXPECT_EQ(Fake()->calls.count(QStringLiteral("Rewind")), 1);
}

TEST_F(MovieCtrlTest, StopWithResetWhileIdleRewindsAndEndsNothingLater)
{
    int done = 0;
    control->SetDoneCallback([&](int) { ++done; }, 0);
    ASSERT_TRUE(control->OpenMovie(QStringLiteral("/tmp/a.mov"), false, true));
    control->Play(true);
    control->Stop(false);
    // Cleared so that the list compared below holds what Stop(true) alone does, in its order.
    Fake()->calls.clear();

    control->Stop(true);
    EXPECT_EQ(Fake()->calls, (QStringList{QStringLiteral("Pause"), QStringLiteral("Rewind")}));
    Fake()->ReachEnd();
    // Counted from the start of the test, so neither Stop nor the late end report may call back.
    EXPECT_EQ(done, 0);
}

TEST_F(MovieCtrlTest, AFailingFileEndsThePlayAndClosesTheControl)
{
    int done = 0;
    control->SetDoneCallback([&](int) { ++done; }, 0);
    ASSERT_TRUE(control->OpenMovie(QStringLiteral("/tmp/a.mov"), false, true));
    control->Play(true);
    Fake()->Fail();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(control->IsOpen());
}

TEST_F(MovieCtrlTest, AVideoIsFittedIntoTheFrameOnceItsSizeIsKnown)
{
    ASSERT_TRUE(control->OpenMovie(QStringLiteral("/tmp/a.mov"), false, true));
    // A sound file or a video still loading: nothing to show, in the middle.
    EXPECT_EQ(control->geometry(), QRect(100, 50, 0, 0));
    Fake()->LearnPictureSize(QSize(50, 20));
    // The scale is the smaller of 200/50 = 4 and 100/20 = 5, so the picture becomes 200 x 80 and
    // the 20 spare rows are split into 10 above and 10 below.
    EXPECT_EQ(control->geometry(), QRect(0, 10, 200, 80));
    control->CloseMovie();
    EXPECT_EQ(control->geometry(), QRect(0, 0, 200, 100));
}

// A mono 16-bit WAV of `ms` milliseconds of a quiet tone.
bool WriteWav(const QString& path, int ms)
{
    const int rate = 8000;
    const int samples = rate * ms / 1000;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    // WAV numbers are little-endian, while QDataStream writes big-endian unless told otherwise.
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The size in the RIFF header leaves out its own first 8 bytes: 300 ms is 2400 samples or 4800
    // data bytes, so 4836 goes here.
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples * 2);
    for (int i = 0; i < samples; ++i)
        out << qint16(1000 * std::sin(i * 0.1));
    return out.status() == QDataStream::Ok;
}

TEST(MovieCtrlRealPlayback, AWavPlaysToItsEnd)
{
    if (!QtMoviePlayback::IsBackendUsable())
        GTEST_SKIP() << "no screen or no usable media back end here (the offscreen platform has neither)";
    StartQuickTime(true);
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("tone.wav"));
    ASSERT_TRUE(WriteWav(wav, 300));
    QWidget placeholder;
    placeholder.resize(100, 100);
    auto* control = new FLQTMovieCtrl;
    ASSERT_TRUE(control->AttachToDialogItem(&placeholder));
    int done = 0;
    control->SetDoneCallback([&](int) { ++done; }, 0);
    ASSERT_TRUE(control->OpenMovie(wav, false, false));
    control->Play(true);
    // The wait runs the event loop, so the player can report its end; it gives up after 10
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return done == 1; }, 10000));
    StopQuickTime();
}

}  // namespace
