/*
 * Works through the page that gives each of three CD types its music: an installed track or a file
 * of the user's own. Selecting a type brings that type's choice into the shared radio buttons and
 * path box, so the tests switch back and forth to see what was kept. Play makes its playback
 * through a factory that records it, and browsing asks a chooser that notes the request and
 * returns a prepared answer, so neither sound nor a file window is needed. The last test plays the
 * installed tracks for real where the machine can.
 */
#include "output/dialogs/cd/CFLPgCdBgm.h"

#include "output/MovieSupport.h"
#include "output/media/QtMoviePlayback.h"
#include "support/FakeMoviePlayback.h"
#include "support/TempTree.h"
#include "support/UserServiceDoubles.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Message numbers for the ways an own music path can be refused, in the order the checks are made.
constexpr int kMsgEnterPath = 20075;
constexpr int kMsgPathTooLong = 20005;
constexpr int kMsgInvalidPath = 20076;
constexpr int kMsgPathMissing = 20010;

class CFLPgCdBgmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Play does nothing while the player is not started, so this comes before any test can
        // press it.
        StartQuickTime(true);
        tree_.File("music/own.mp3");
        page_ = std::make_unique<CFLPgCdBgm>([this] { return playbacks_.Make(); });
        // answer_ is read when the chooser is called, so a test may set it after the page is made.
        // An empty answer counts as a cancelled browse.
        page_->SetFileChooser([this](QWidget*, const CdFileRequest& request) {
            requests_.push_back(request);
            return answer_;
        });
    }
    void TearDown() override
    {
        // The page goes first, so that it does not outlive the player or the playbacks it was
        // given.
        page_.reset();
        StopQuickTime();
    }

    template <typename T>
    T* Control(int id) const
    {
        // The controls carry their numbers as object names. A wrong number or a wrong type gives a
        // null pointer.
        return page_->findChild<T*>(QString::number(id));
    }
    QRadioButton* Radio(int id) const { return Control<QRadioButton>(id); }
    QLineEdit* Path() const { return Control<QLineEdit>(1118); }
    QPushButton* Play() const { return Control<QPushButton>(1117); }
    QPushButton* Stop() const { return Control<QPushButton>(1119); }
    void SelectType(int row) const { Control<QListWidget>(1036)->setCurrentRow(row); }
    void Type(const QString& text) const
    {
        // Typed key by key, so the page hears of each change as it would from a user. An empty
        // text leaves the box cleared.
        Path()->clear();
        QTest::keyClicks(Path(), text);
    }
    QString Own() const { return tree_.QAt("music/own.mp3"); }
    // The playback made last, or null when Play has not led to one yet.
    FakeMoviePlayback* Fake() const { return playbacks_.made.empty() ? nullptr : playbacks_.made.back(); }

    TempTree tree_;
    fltest::RecordedMessages messages_;
    FakeMoviePlaybacks playbacks_;
    std::unique_ptr<CFLPgCdBgm> page_;
    QString answer_;
    std::vector<CdFileRequest> requests_;
};

TEST_F(CFLPgCdBgmTest, EachTypeStartsWithItsOwnInstalledTrack)
{
    const auto* list = Control<QListWidget>(1036);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Type A"));
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("Type C"));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_TRUE(Radio(1113)->isChecked());
    EXPECT_FALSE(Path()->isEnabled());
    EXPECT_TRUE(Play()->isEnabled());
    EXPECT_FALSE(Stop()->isEnabled());
    for (int type = 0; type < 3; ++type) {
        int index = -1;
        // An empty path means that an installed track is chosen, and the index then tells which.
        // It starts at -1, so a call that did not fill it in would be noticed.
        EXPECT_TRUE(page_->GetMusicChoice(type, &index).isEmpty());
        EXPECT_EQ(index, type);
        EXPECT_TRUE(QFile::exists(CFLPgCdBgm::GetBuiltinMusicPath(type))) << type;
    }
    // 3 is one past the last track and -1 lies before the first; both give an empty path instead
    // of a neighbouring track.
    EXPECT_TRUE(CFLPgCdBgm::GetBuiltinMusicPath(3).isEmpty());
    EXPECT_TRUE(CFLPgCdBgm::GetBuiltinMusicPath(-1).isEmpty());
    EXPECT_TRUE(page_->ValidateMusic());
}

TEST_F(CFLPgCdBgmTest, MusicCForTypeAPlaysTheInstalledCTrack)
{
    // Buttons 1113 to 1115 stand for tracks 0 to 2, so this one gives index 2 to the type that is
    // selected, Type A.
    Radio(1115)->click();
    int index = -1;
    EXPECT_TRUE(page_->GetMusicChoice(0, &index).isEmpty());
    EXPECT_EQ(index, 2);
    Play()->click();
    EXPECT_NE(playbacks_.Playing(CFLPgCdBgm::GetBuiltinMusicPath(2)), nullptr);
    EXPECT_FALSE(Play()->isEnabled());
    EXPECT_TRUE(Stop()->isEnabled());

    SelectType(1);
    EXPECT_TRUE(Radio(1114)->isChecked()) << "Type B kept its own track";
    SelectType(0);
    EXPECT_TRUE(Radio(1115)->isChecked());
}

TEST_F(CFLPgCdBgmTest, BackFromOwnMusicKeepsTheTypedPathForLater)
{
    SelectType(1);
    Radio(1116)->click();
    EXPECT_TRUE(Path()->isEnabled());
    Type(Own());
    int index = -1;
    // The file and the track index are kept side by side: the path is returned, and the index
    // still holds Type B's own track, 1.
    EXPECT_EQ(page_->GetMusicChoice(1, &index), Own());
    EXPECT_EQ(index, 1);

    Radio(1113)->click();
    EXPECT_FALSE(Path()->isEnabled());
    EXPECT_TRUE(page_->GetMusicChoice(1, &index).isEmpty()) << "ignored while a track is chosen";
    EXPECT_EQ(index, 0);
    // Type A has no path of its own, so the box is empty there; Type B's text must come back on
    // return, even though a track is chosen for it now.
    SelectType(0);
    EXPECT_TRUE(Path()->text().isEmpty());
    SelectType(1);
    EXPECT_EQ(Path()->text(), Own());
    EXPECT_TRUE(Radio(1113)->isChecked());
    Radio(1116)->click();
    EXPECT_EQ(page_->GetMusicChoice(1, &index), Own());
    EXPECT_EQ(index, 0) << "the track choice stays beside the file";
}

TEST_F(CFLPgCdBgmTest, EachOwnMusicPathMustNameAnExistingFile)
{
    // The first failing check decides. A slash and 200 letters make 201 characters, which is
    // reported as too long although no such file exists either. The relative path is refused
    // although the tree holds that file, and a folder does not count as an existing file.
    const struct {
        QString path;
        int message;
    } cases[] = {
        {QString(), kMsgEnterPath},
        {QLatin1Char('/') + QString(200, u'm'), kMsgPathTooLong},
        {QStringLiteral("music/own.mp3"), kMsgInvalidPath},
        {tree_.QAt("music/gone.mp3"), kMsgPathMissing},
        {QString::fromStdString(tree_.Root()), kMsgPathMissing},
    };
    SelectType(2);
    Radio(1116)->click();
    for (const auto& one : cases) {
        Type(one.path);
        messages_.shown.clear();
        EXPECT_FALSE(page_->ValidateMusic()) << one.path.toStdString();
        EXPECT_EQ(messages_.shown.size(), 1u);
        EXPECT_TRUE(messages_.Showed(one.message)) << one.path.toStdString();
    }
    Type(Own());
    messages_.shown.clear();
    EXPECT_TRUE(page_->ValidateMusic());
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(CFLPgCdBgmTest, PlayWithAnotherTypesBrokenOwnMusicShowsThatMessageAndPlaysNothing)
{
    SelectType(1);
    Radio(1116)->click();  // Type B: own music, the box left empty
    SelectType(0);
    Play()->click();
    // The empty path of Type B does not matter here, because playing an installed track skips the
    // check of the own files.
    EXPECT_NE(playbacks_.Playing(CFLPgCdBgm::GetBuiltinMusicPath(0)), nullptr) << "a track plays unchecked";
    Stop()->click();
    EXPECT_TRUE(Play()->isEnabled());
    EXPECT_FALSE(Fake()->playing);

    Radio(1116)->click();
    Type(Own());
    Play()->click();
    // Type A's file is good, but playing an own file checks the other types too, so Type B's empty
    // box stops it with one message.
    EXPECT_TRUE(messages_.Showed(kMsgEnterPath));
    EXPECT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(playbacks_.Playing(Own()), nullptr);
    EXPECT_TRUE(Play()->isEnabled());

    // Filling in Type B's box removes the last error; the same press on Type A then plays.
    SelectType(1);
    Type(Own());
    SelectType(0);
    Play()->click();
    EXPECT_NE(playbacks_.Playing(Own()), nullptr);
}

TEST_F(CFLPgCdBgmTest, TheEndOfTheMusicBringsPlayBack)
{
    Play()->click();
    ASSERT_NE(Fake(), nullptr);
    EXPECT_FALSE(Play()->isEnabled());
    // The end comes from the playback and not from a button, so the page has to listen for it to
    // give Play back and disable Stop.
    Fake()->ReachEnd();
    EXPECT_TRUE(Play()->isEnabled());
    EXPECT_FALSE(Stop()->isEnabled());
}

TEST_F(CFLPgCdBgmTest, WithoutAPlayerPlayDoesNothing)
{
    StopQuickTime();
    Play()->click();
    // No playback is even made: the page looks for a started player before it calls the factory.
    EXPECT_TRUE(playbacks_.made.empty());
    EXPECT_TRUE(Play()->isEnabled());
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(CFLPgCdBgmTest, BrowsingStartsAtTheTypesMusicAndTakesTheChosenFile)
{
    Radio(1116)->click();
    answer_ = Own();
    Control<QPushButton>(1120)->click();
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_EQ(requests_[0].start, CFLPgCdBgm::GetBuiltinMusicPath(0)) << "nothing of the user's own yet";
    EXPECT_TRUE(requests_[0].nameFilters.join(u' ').contains(QStringLiteral("*.mp3")));
    EXPECT_EQ(Path()->text(), Own());
    // The index may be null when a caller wants only the path.
    EXPECT_EQ(page_->GetMusicChoice(0, nullptr), Own());

    answer_.clear();
    Control<QPushButton>(1120)->click();
    // The second browse starts at the file chosen before, no longer at the installed track.
    EXPECT_EQ(requests_[1].start, Own());
    EXPECT_EQ(Path()->text(), Own()) << "a cancelled browse changes nothing";
}

// The installed tracks through the desktop's media back end, where there is
// one that can play.
TEST(CFLPgCdBgmRealPlayback, TheInstalledTracksPlayToTheirEnd)
{
    if (!QtMoviePlayback::IsBackendUsable())
        GTEST_SKIP() << "no usable media back end or sound device here (the offscreen platform has none)";
    StartQuickTime(true);
    {
        // Made without a factory, so the page uses its real playback. The inner block destroys it
        // before the player is stopped.
        CFLPgCdBgm page;
        auto* play = page.findChild<QPushButton*>(QStringLiteral("1117"));
        for (int track = 1113; track <= 1115; ++track) {
            page.findChild<QRadioButton*>(QString::number(track))->click();
            play->click();
            EXPECT_FALSE(play->isEnabled()) << track;
            // Play becomes enabled again only when the track has ended, as Stop is not pressed.
            // Waiting with qWaitFor keeps events running, which the end signal needs; after 15
            // seconds the track counts as failed.
            EXPECT_TRUE(QTest::qWaitFor([&] { return play->isEnabled(); }, 15000)) << track;
        }
    }
    StopQuickTime();
}

}  // namespace
