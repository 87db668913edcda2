/*
 * Drives the page list of a running program through menu commands, the mouse, keys and direct
 * calls, and checks that the strip, the job's current page and the picture files agree. Dialogs
 * are answered by runners installed in PageCommands, and questions by answers placed in questions_
 * before the command runs. After StartWithPages the delayed page switch happens only when
 * ElapseSwitchDelay fires it. Pictures may be made in the background, so tests wait for a file
 * before they read its colour.
 */
#include "ViewFixture.h"

#include "common/BusyScope.h"

#include "app/pagelist/CFLDlgPageList.h"
#include "app/commands/PageCommands.h"
#include "dialogs/CFLDlgAddPages.h"
#include "dialogs/CFLDlgChangeBackground.h"
#include "model/CFLAttrPage.h"
#include "model/CFLPage.h"
#include "model/records/BgInfo.h"
#include "widgets/CFLColorButton.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "library/thumbnails/ThumbnailCellBuilder.h"
#include "library/thumbnails/ThumbnailScheduler.h"
#include "model/CFLJobController.h"

#include <QCoreApplication>
#include <QDir>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QPixmap>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <mutex>

namespace apptest {
namespace {

using namespace std::chrono_literals;

// These numbers pick the command in ChooseMenuItem, Commands().Run and RunMenuCommand, so they
// have to equal the ones the program registers.
constexpr int kCommandDeletePage = 32806;
constexpr int kCommandCopyPage = 32807;
constexpr int kCommandNextPage = 32839;
constexpr int kCommandPreviousPage = 32840;
constexpr int kCommandAddPage = 32823;
constexpr int kCommandDesignBackground = 178;
constexpr int kCommandUndo = 57643;

// Searches the whole tree under the parent by object name and type; a child of another type counts
// as missing. The failure is recorded with the name, so the log tells which control a dialog
// lacks.
template <typename Widget>
Widget* Child(const QWidget& parent, const char* name)
{
    auto* child = parent.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

void ChooseColour(QWidget& dialog, QColor colour)
{
    Child<QCheckBox>(dialog, "backgroundCheck")->setChecked(true);
    Child<QRadioButton>(dialog, "colourRadio")->setChecked(true);
    Child<CFLColorButton>(dialog, "colourButton")->SetColor(colour);
}

// Shared start-up and helpers for the page list. The helpers that count or read pictures look at
// the files in the work folder, not at what the strip paints; the test that cares about the
// painted cells reads the strip's model itself.
class PageListTest : public AppFixture {
protected:
    void StartWithPages(int pages)
    {
        ASSERT_TRUE(Start());
        AnswerNewJob(QStringLiteral("Album"), true, pages);
        ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
        ASSERT_NE(OpenJob(), nullptr);
        ASSERT_NE(List(), nullptr);
        // Must succeed before a test begins, so each one starts from a rebuilt list.
        ASSERT_TRUE(List()->ReloadPages());
        // The switch's delay passes only when the test says so.
        List()->SwitchTimer().setInterval(24h);
    }
    // The switch delay has passed: the pending switch runs now. False when
    // none was pending.
    bool ElapseSwitchDelay()
    {
        QTimer& timer = List()->SwitchTimer();
        if (!timer.isActive())
            return false;
        // Firing the signal by hand does not stop the timer. Left running, it would still count as
        // pending, and a second call would make the switch again instead of returning false.
        timer.stop();
        // QTimer's timeout is a private signal that other classes cannot emit, so it is invoked by
        // name. Slots connected directly have run by the time this returns.
        return QMetaObject::invokeMethod(&timer, "timeout");
    }
    CFLDlgPageList* List() const { return qobject_cast<CFLDlgPageList*>(Frame()->GetPageList()); }
    // The pictures themselves: the strip's loader may be writing a
    // temporary file beside them meanwhile.
    int ImagesOnDisk() const
    {
        return static_cast<int>(QDir(QString::fromStdString(Path("work/TempPL")))
                                    .entryList({QStringLiteral("*.jpg")}, QDir::Files)
                                    .size());
    }
    // Guards built_, which the cell builder appends to while the scheduler works and the test
    // clears and reads.
    std::mutex builtLock_;
    std::vector<int> built_;
    // Declared last and therefore destroyed first, while the lock and the vector that its builds
    // write to still exist.
    ThumbnailScheduler scheduler_{1};

    void TearDown() override
    {
        // The runners are set on the class, not on an object, and would outlive the test. Some
        // capture locals of the test body by reference, so they must not reach the next test.
        PageCommands::SetAddPagesDialogRunner({});
        PageCommands::SetChangeBackgroundDialogRunner({});
        AppFixture::TearDown();
    }
    // The centre of page i's picture in the strip's file, once it is made.
    QRgb PictureColour(int page) const
    {
        const QString path = List()->GetPageImagePath(page);
        // Waits up to 20 seconds for the file to exist, not for its content to change: a picture
        // that is already there is read at once. After a timeout the failure is recorded and the
        // result is 0, which has no alpha and matches no expected colour.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(path); }, 20000)) << page;
        const QImage picture(path);
        return picture.isNull() ? 0 : picture.pixel(picture.width() / 2, picture.height() / 2);
    }
    void AddPageInColour(QColor colour)
    {
        // The runner takes the place of the user: it fills in the dialog, accepts it and hands
        // back its result, so the command continues as after OK. The colour is captured by value
        // because the runner stays installed after this method returns.
        PageCommands::SetAddPagesDialogRunner([colour](CFLDlgAddPages& dialog) {
            ChooseColour(dialog, colour);
            dialog.accept();
            return dialog.result();
        });
        ASSERT_TRUE(ChooseMenuItem(kCommandAddPage));
    }
    void DesignBackground(bool allPages, const std::function<void(QDialog&)>& choose)
    {
        // The choice of pages is made first, then the caller's function sets the background
        // itself. That function is copied into the runner, which outlives this call.
        PageCommands::SetChangeBackgroundDialogRunner([allPages, choose](CFLDlgChangeBackground& dialog) {
            Child<QRadioButton>(dialog, allPages ? "allPagesRadio" : "currentPageRadio")->setChecked(true);
            choose(dialog);
            dialog.accept();
            return dialog.result();
        });
        ASSERT_TRUE(ChooseMenuItem(kCommandDesignBackground));
    }

    bool WaitForImages(int count) const
    {
        // Waits for an exact count, so surplus files keep it waiting just as missing ones do. The
        // event loop runs meanwhile, which lets queued work finish.
        return QTest::qWaitFor([&] { return ImagesOnDisk() == count; }, 20000);
    }
};

TEST_F(PageListTest, ARebuildNamesOnePicturePerPageAndMakesThemAfterwards)
{
    StartWithPages(5);
    EXPECT_EQ(List()->GetItemCount(), 5);
    // The name comes from the page's position: page 3 has the path ending in /TempPL/3.jpg. It is
    // known before the file exists.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(List()->GetPageImagePath(i).endsWith(QStringLiteral("/TempPL/%1.jpg").arg(i)));
    // The loader and the event loop make the pictures: the new job already
    // stored the page thumbnails, so the workers may have begun by now.
    EXPECT_TRUE(WaitForImages(5));
    EXPECT_EQ(List()->GetSelectedPage(), 0);
}

TEST_F(PageListTest, ANewJobFillsTheStripAndNoJobEmptiesIt)
{
    // Starts without StartWithPages, because the ReloadPages call in there would hide a new job
    // that fails to fill the strip.
    ASSERT_TRUE(Start());
    AnswerNewJob(QStringLiteral("Album"), true, 3);
    ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->GetItemCount(), 3);
    Frame()->ShowNoJob();
    EXPECT_EQ(List()->GetItemCount(), 0);
}

TEST_F(PageListTest, TheVisiblePicturesAreMadeFirst)
{
    ASSERT_TRUE(Start());
    // Members, so they outlive the program that TearDown ends.
    auto& scheduler = scheduler_;
    auto& lock = builtLock_;
    auto& built = built_;
    CFLThumbsListCtrl* strip = List()->GetList();
    // The scheduler and the recording builder go in before the job is made, so that the job's
    // first fill already runs through them.
    strip->SetThumbnailScheduler(&scheduler);
    strip->SetCellBuilder([&](const ThumbnailSource& source) {
        const std::lock_guard<std::mutex> hold(lock);
        // Gets the page number back from the file name: a path ending in 25.jpg gives 25.
        built.push_back(QFileInfo(QString::fromStdString(source.path)).baseName().toInt());
        return ThumbnailCellBuilder::Build(source);
    });
    AnswerNewJob(QStringLiteral("Album"), true, 30);
    ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
    // The new job filled the strip from its first page; the rebuild below
    // starts again from an empty page-list folder.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scheduler.Outstanding(strip) == 0; }, 20000));
    {
        // Cleared only once nothing is outstanding; a late picture of the first fill would
        // otherwise become the front entry that is checked below.
        const std::lock_guard<std::mutex> hold(lock);
        built.clear();
    }
    // Page 25 of 30 lies far enough along to scroll the first page out of view. The check that
    // first is above 0 confirms this, as otherwise a plain build from page 0 upwards would pass
    // too.
    ASSERT_TRUE(Controller()->SelectPage(25));
    ASSERT_TRUE(List()->ReloadPages());
    int first = -1;
    int last = -1;
    ASSERT_GT(strip->GetVisibleRange(30, &first, &last), 0);
    ASSERT_GT(first, 0);
    // Both conditions are needed: every page has its file in the strip, and no build is still
    // under way that could add to the record.
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip->GetFileCount() == 30 && scheduler.Outstanding(strip) == 0; },
                                20000));
    const std::lock_guard<std::mutex> hold(lock);
    ASSERT_FALSE(built.empty());
    EXPECT_GE(built.front(), first);
    EXPECT_LE(built.front(), last);
}

TEST_F(PageListTest, EnsurePageImagesMakesEveryMissingPictureAtOnce)
{
    StartWithPages(3);
    // No wait follows this call, so the files have to be written before it returns.
    List()->EnsurePageImages();
    EXPECT_EQ(ImagesOnDisk(), 3);
    const QImage picture(List()->GetPageImagePath(2));
    // The picture has to fit within 160 by 120, whatever the shape of the page.
    EXPECT_LE(picture.width(), 160);
    EXPECT_LE(picture.height(), 120);
}

TEST_F(PageListTest, WithoutWorkFolderTheRebuildRefusesAndDeletesNothing)
{
    StartWithPages(2);
    // The files must be there first, or the later count could not show that nothing was deleted.
    ASSERT_TRUE(WaitForImages(2));
    // An empty folder would make the page-list folder "/TempPL".
    List()->SetWorkFolderSource([] { return std::string(); });
    EXPECT_FALSE(List()->ReloadPages());
    EXPECT_EQ(ImagesOnDisk(), 2);
    EXPECT_EQ(List()->GetItemCount(), 2);
}

TEST_F(PageListTest, NextAndPreviousFollowThePagePosition)
{
    StartWithPages(3);
    struct Row {
        int page;
        bool next;
        bool previous;
    };
    // Of three pages, the first allows only next, the middle one both, and the last only previous.
    for (const Row row : {Row{0, true, false}, Row{1, true, true}, Row{2, false, true}}) {
        ASSERT_TRUE(Controller()->SelectPage(static_cast<short>(row.page)));
        // Brings the enabled states up to date with the page just selected before they are read.
        Frame()->RefreshCommandStates();
        EXPECT_EQ(Frame()->Commands().IsEnabled(kCommandNextPage), row.next) << row.page;
        EXPECT_EQ(Frame()->Commands().IsEnabled(kCommandPreviousPage), row.previous) << row.page;
    }
    ASSERT_TRUE(Controller()->SelectPage(0));
    ASSERT_TRUE(Frame()->Commands().Run(kCommandNextPage));
    EXPECT_EQ(Controller()->GetCurrentPageIndex(), 1);
    EXPECT_EQ(List()->GetSelectedPage(), 1);
    ASSERT_TRUE(Frame()->Commands().Run(kCommandPreviousPage));
    EXPECT_EQ(Controller()->GetCurrentPageIndex(), 0);
}

TEST_F(PageListTest, DeletingTheLastPageSelectsTheOneBeforeIt)
{
    StartWithPages(3);
    ASSERT_TRUE(Controller()->SelectPage(2));
    // The answer has to be in place before the command asks its question.
    questions_.answers = {UserQuestions::kYes};
    ASSERT_TRUE(Frame()->Commands().Run(kCommandDeletePage));
    EXPECT_EQ(Controller()->GetPageCount(), 2);
    EXPECT_EQ(List()->GetItemCount(), 2);
    // Index 2 no longer exists with two pages left, so the selection falls back to 1.
    EXPECT_EQ(List()->GetSelectedPage(), 1);
}

TEST_F(PageListTest, DeleteAnsweredNoChangesNothing)
{
    StartWithPages(2);
    Controller()->SetModified(false);
    questions_.answers = {UserQuestions::kNo};
    Frame()->SetFromPageList(true);
    // Called directly to see the return value. The from-the-list mark must be gone even though the
    // user declined, or it would carry over to the next command.
    EXPECT_FALSE(Frame()->OnDeletePage());
    EXPECT_EQ(Controller()->GetPageCount(), 2);
    EXPECT_FALSE(Frame()->IsFromPageList());
}

TEST_F(PageListTest, TheOnlyPageCannotBeDeleted)
{
    StartWithPages(1);
    Frame()->RefreshCommandStates();
    EXPECT_FALSE(Frame()->Commands().IsEnabled(kCommandDeletePage));
    EXPECT_FALSE(List()->CanDeletePage());
    // A yes is ready, so a refusal can only come from the page count and not from the answer.
    questions_.answers = {UserQuestions::kYes};
    EXPECT_FALSE(Frame()->OnDeletePage());
    EXPECT_EQ(Controller()->GetPageCount(), 1);
}

TEST_F(PageListTest, CopyFromTheListAppendsTheSelectedPageAndSwitchesToIt)
{
    StartWithPages(3);
    ASSERT_TRUE(Controller()->SelectPage(0));
    // The selected item, 1, deliberately differs from the current page, 0, as it does when the
    // command comes from the list.
    List()->SelectItem(1);
    Frame()->SetFromPageList(true);
    ASSERT_TRUE(Frame()->Commands().Run(kCommandCopyPage));
    EXPECT_EQ(Controller()->GetPageCount(), 4);
    // The copy goes behind the last page: three pages become four, and index 3 is both current and
    // selected.
    EXPECT_EQ(Controller()->GetCurrentPageIndex(), 3);
    EXPECT_EQ(List()->GetItemCount(), 4);
    EXPECT_EQ(List()->GetSelectedPage(), 3);
    EXPECT_FALSE(Frame()->IsFromPageList());
}

TEST_F(PageListTest, ARefusedMoveKeepsTheCurrentPage)
{
    StartWithPages(3);
    ASSERT_TRUE(Controller()->SelectPage(1));
    // Emitting the signal by hand allows a target that a mouse could not reach: gap 9 does not
    // exist among three pages, so the move is refused and page 1 stays current.
    emit List()->GetList()->FL_DragEndPageList(9, 0);
    EXPECT_EQ(Controller()->GetCurrentPageIndex(), 1);
    // Gap 3 lies behind the last page and is valid. Page 0 goes there, the others move up one
    // place, and it ends at index 2.
    emit List()->GetList()->FL_DragEndPageList(3, 0);
    EXPECT_EQ(Controller()->GetCurrentPageIndex(), 2);
    EXPECT_EQ(List()->GetSelectedPage(), 2);
}

TEST_F(PageListTest, AddedPagesShowTheirBackgroundAndMoveByDragging)
{
    StartWithPages(1);
    for (const QColor colour : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)})
        AddPageInColour(colour);
    ASSERT_EQ(Controller()->GetPageCount(), 4);
    EXPECT_EQ(Controller()->GetCurrentPageIndex(), 3);
    // The first page has no background and shows white; each added page goes to the end, in the
    // order red, green, blue.
    const QRgb expected[] = {kWhite, qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(ColourNear(PictureColour(i), expected[i], 12)) << i;

    // Picture 4 into the gap before the first.
    CFLThumbsListCtrl* strip = List()->GetList();
    QWidget* viewport = strip->viewport();
    const QRect last = strip->visualRect(strip->Model().index(3, 0));
    ASSERT_TRUE(last.isValid());
    QTest::mousePress(viewport, Qt::LeftButton, {}, last.center());
    // Moves 20 pixels first so that the drag starts, then to x = 2, left of the first picture and
    // on the same height.
    QTest::mouseMove(viewport, last.center() - QPoint(20, 0));
    QTest::mouseMove(viewport, QPoint(2, last.center().y()));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(2, last.center().y()));
    EXPECT_EQ(Controller()->GetCurrentPageIndex(), 0);
    // The last page moves to the front, so white, red, green, blue becomes blue, white, red,
    // green. The files are named by position, so every one of the four has to hold another page's
    // picture now.
    const QRgb moved[] = {qRgb(0, 0, 255), kWhite, qRgb(255, 0, 0), qRgb(0, 255, 0)};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(ColourNear(PictureColour(i), moved[i], 12)) << i;
}

// What the strip shows for each page, not only the files behind it: after
// an add of several pages and a copy every item holds its page's picture,
// never the placeholder.
TEST_F(PageListTest, EveryItemShowsItsPageAfterAnAddOfSeveralPagesAndACopy)
{
    StartWithPages(1);
    PageCommands::SetAddPagesDialogRunner([](CFLDlgAddPages& dialog) {
        ChooseColour(dialog, Qt::red);
        auto* count = Child<QComboBox>(dialog, "pageCountCombo");
        // An entry that is missing would give index -1; the page count of 4 below shows that three
        // pages were really added.
        count->setCurrentIndex(count->findText(QStringLiteral("3")));
        dialog.accept();
        return dialog.result();
    });
    ASSERT_TRUE(ChooseMenuItem(kCommandAddPage));
    ASSERT_EQ(Controller()->GetPageCount(), 4);
    // Page 2 is one of the red ones, so its copy at index 4 has to be red as well.
    ASSERT_TRUE(Controller()->SelectPage(2));
    ASSERT_TRUE(ChooseMenuItem(kCommandCopyPage));
    ASSERT_EQ(Controller()->GetPageCount(), 5);
    EXPECT_EQ(List()->GetSelectedPage(), 4);

    CFLThumbsListCtrl* strip = List()->GetList();
    const QRgb expected[] = {kWhite, kRed, kRed, kRed, kRed};
    // Reads the pixmap that the model offers for drawing the item, and gives 0 while there is
    // none.
    const auto shown = [&](int item) {
        const QImage cell =
            strip->Model().data(strip->Model().index(item, 0), Qt::DecorationRole).value<QPixmap>().toImage();
        return cell.isNull() ? QRgb(0) : cell.pixel(cell.width() / 2, cell.height() / 2);
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(ColourNear(PictureColour(i), expected[i], 12)) << i;
        // The file can be ready before the item has taken it over, so the item gets its own wait
        // of up to 5 seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ColourNear(shown(i), expected[i], 12); }, 5000))
            << "item " << i << ": " << ::testing::PrintToString(ColourNear(shown(i), expected[i], 12));
    }
    // Nothing on its way replaces them afterwards.
    QTest::qWait(200);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(ColourNear(shown(i), expected[i], 12)) << i;
}

TEST_F(PageListTest, TheStripShowsASavedJobsPagesWhenItIsOpenedAgain)
{
    StartWithPages(1);
    for (const QColor colour : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)})
        AddPageInColour(colour);
    // Removing the white first page moves red, green and blue to positions 0, 1 and 2, so the
    // stored order differs from the one in which the pages were made.
    ASSERT_TRUE(Controller()->SelectPage(0));
    questions_.answers = {UserQuestions::kYes};
    ASSERT_TRUE(Frame()->OnDeletePage());
    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    Quit();

    // The second start opens the job from its file, so the strip is filled by opening and not by
    // making a new job.
    ASSERT_TRUE(Start({QString::fromStdString(JobFile("Album"))}));
    ASSERT_NE(List(), nullptr);
    ASSERT_EQ(Controller()->GetPageCount(), 3);
    ASSERT_EQ(List()->GetItemCount(), 3);
    const QRgb expected[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(ColourNear(PictureColour(i), expected[i], 12)) << i;
}

TEST_F(PageListTest, QuickClicksSwitchOnceToTheLastAndRenewTheLeftPage)
{
    StartWithPages(4);
    // All pictures have to be finished before one is removed, or the loader could write it back
    // and the last check would prove nothing.
    ASSERT_TRUE(WaitForImages(4));
    const QString left = List()->GetPageImagePath(0);
    // Gone, so only the switch can have written it again.
    ASSERT_TRUE(QFile::remove(left));
    CFLThumbsListCtrl* strip = List()->GetList();
    for (int page : {1, 2, 3}) {
        const QRect item = strip->visualRect(strip->Model().index(page, 0));
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, item.center());
        // Each click only puts the switch off; the current page stays 0 until the delay is made to
        // pass.
        EXPECT_EQ(Controller()->GetCurrentPageIndex(), 0) << "switched before the pause, at " << page;
    }
    // One elapsed delay goes straight from page 0 to page 3, skipping 1 and 2. The picture of the
    // page left is checked without waiting, so the switch itself has to write it.
    ASSERT_TRUE(ElapseSwitchDelay());
    EXPECT_EQ(Controller()->GetCurrentPageIndex(), 3);
    EXPECT_TRUE(QFileInfo::exists(left));
}

// A switch whose pause ends while long work holds the program busy leaves
// the page alone, and is made once the work has ended, not dropped.
TEST_F(PageListTest, ASwitchDueWhileTheProgramIsBusyIsMadeOnceTheWorkEnds)
{
    StartWithPages(3);
    CFLThumbsListCtrl* strip = List()->GetList();
    {
        // The program counts as busy until this object goes out of scope at the end of the block,
        // so the order of the checks inside and after it matters.
        const BusyScope busy;
        const QRect item = strip->visualRect(strip->Model().index(2, 0));
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, item.center());
        ASSERT_TRUE(ElapseSwitchDelay());
        EXPECT_EQ(Controller()->GetCurrentPageIndex(), 0);
        EXPECT_FALSE(List()->SwitchTimer().isActive()) << "nothing is tried again while the work runs";
    }
    // True only if the end of the work has started the timer again; nothing is clicked in between.
    ASSERT_TRUE(ElapseSwitchDelay()) << "the switch waits for its turn again";
    EXPECT_EQ(Controller()->GetCurrentPageIndex(), 2);
    EXPECT_FALSE(ElapseSwitchDelay()) << "and is made once";
}

TEST_F(PageListTest, ArrowKeysStepThroughThePagesAfterThePause)
{
    StartWithPages(3);
    CFLThumbsListCtrl* strip = List()->GetList();
    QTest::keyClick(strip, Qt::Key_Left);
    EXPECT_FALSE(List()->SwitchTimer().isActive()) << "no page before the first";
    QTest::keyClick(strip, Qt::Key_Right);
    // The selection moves with the key press at once, while the current page follows only after
    // the delay.
    EXPECT_EQ(List()->GetSelectedPage(), 1);
    EXPECT_EQ(Controller()->GetCurrentPageIndex(), 0);
    ASSERT_TRUE(ElapseSwitchDelay());
    EXPECT_EQ(Controller()->GetCurrentPageIndex(), 1);
}

TEST_F(PageListTest, TheButtonsFollowTheirRules)
{
    StartWithPages(1);
    auto buttons = List()->findChildren<QAbstractButton*>();
    // The buttons are addressed by their order among the list's children: add, delete, viewer. The
    // count is checked first so that the indexes below are valid.
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_TRUE(buttons[0]->isEnabled()) << "add";
    EXPECT_FALSE(buttons[1]->isEnabled()) << "delete with one page";
    EXPECT_TRUE(buttons[2]->isEnabled()) << "viewer while a job is open";
    // Enabling the panes must not switch delete back on while there is only one page.
    Frame()->EnablePanes();
    EXPECT_FALSE(buttons[1]->isEnabled());
    EXPECT_TRUE(buttons[2]->isEnabled());
    Frame()->SetFromPageList(true);
    ASSERT_TRUE(Frame()->Commands().Run(kCommandCopyPage));
    EXPECT_TRUE(buttons[1]->isEnabled()) << "delete with two pages";
    // Magenta is the pictures' transparent colour.
    for (QAbstractButton* button : buttons) {
        // Converted to RGB32 so that every pixel is opaque and can be compared directly with
        // qRgb's value.
        const QImage shown = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                ASSERT_NE(shown.pixel(x, y), qRgb(255, 0, 255)) << x << ", " << y;
        }
    }
}

TEST_F(PageListTest, DeleteFromTheMenuMarksTheJobOnlyWhenItDeleted)
{
    StartWithPages(3);
    List()->SelectItem(1);
    Controller()->SetModified(false);
    questions_.answers = {UserQuestions::kNo};
    List()->RunMenuCommand(kCommandDeletePage);
    EXPECT_EQ(Controller()->GetPageCount(), 3);
    EXPECT_FALSE(Controller()->IsModified());

    // Selected again, so that the second round does not depend on what the declined one left
    // selected.
    List()->SelectItem(1);
    questions_.answers = {UserQuestions::kYes};
    List()->RunMenuCommand(kCommandDeletePage);
    EXPECT_EQ(Controller()->GetPageCount(), 2);
    EXPECT_TRUE(Controller()->IsModified());
    Frame()->RefreshCommandStates();
    // Deleting a page leaves no step to undo, even though the job is marked as modified.
    EXPECT_FALSE(Frame()->Commands().IsEnabled(kCommandUndo));
}

TEST_F(PageListTest, ABackgroundOnTheCurrentPageIsOneUndoableStep)
{
    StartWithPages(2);
    ASSERT_TRUE(WaitForImages(2));
    DesignBackground(false, [](QDialog& dialog) { ChooseColour(dialog, Qt::yellow); });
    // The file of page 0 already exists, so PictureColour does not wait for a new one: the old
    // white picture must be gone or replaced when the command returns.
    EXPECT_TRUE(ColourNear(PictureColour(0), qRgb(255, 255, 0), 12));
    EXPECT_TRUE(ColourNear(PictureColour(1), kWhite, 12));
    ASSERT_TRUE(ChooseMenuItem(kCommandUndo));
    const BgInfo* background = Controller()->GetPage(0)->GetAttrPage()->GetBackground();
    // The page may have no background at all or one of another type; both count as undone.
    EXPECT_TRUE(!background || background->bgType != kBgColor);
}

TEST_F(PageListTest, AnAllPagesBackgroundWithAMissingImageStopsAtTheFirstPage)
{
    StartWithPages(2);
    const std::string picture = Path("gone.jpg");
    // A real image is saved first so that the path is valid when it is entered in the dialog. The
    // runner deletes it just before accepting.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(picture), "JPEG"));
    DesignBackground(true, [&](QDialog& dialog) {
        Child<QCheckBox>(dialog, "backgroundCheck")->setChecked(true);
        Child<QRadioButton>(dialog, "imageRadio")->setChecked(true);
        Child<QLineEdit>(dialog, "imagePath")->setText(QString::fromStdString(picture));
        // Gone between the dialog's check and the command.
        QFile::remove(QString::fromStdString(picture));
    });
    EXPECT_TRUE(messages_.Showed(20071));
    // Neither page may end up with the image background: the first fails to load it, and the
    // second must not be given it either.
    for (int i = 0; i < 2; ++i) {
        const BgInfo* background = Controller()->GetPage(i)->GetAttrPage()->GetBackground();
        EXPECT_TRUE(!background || background->bgType != kBgImage) << i;
    }
}

}  // namespace
}  // namespace apptest
