/*
 * Tests the small pop-up that describes a photo, a frame or a page template: where it is placed,
 * which rows it holds, how large it is and what it paints. The first tests build pop-ups directly
 * from info structures and small JPEG files and read back their rows. The later ones set up a
 * picture database, a job session and a thumbnail list, then hold and release the right mouse
 * button on the list to follow a pop-up from press to removal. That path needs an open job, while
 * building a pop-up through the list's helper does not.
 */
#include "library/browsers/CFLDnfInfoWnd.h"
#include "library/browsers/CFLExifInfoWnd.h"
#include "library/browsers/CFLInfoWnd.h"
#include "library/browsers/CFLPageTemplateInfoWnd.h"
#include "library/browsers/CFLThumbsListCtrl.h"

#include "common/NumberTexts.h"
#include "common/StringTable.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/database/CFLImageFileLocator.h"
#include "library/database/ImageInfoRecord.h"
#include "model/CFLAttrJob.h"
#include "platform/ColourProfile.h"
#include "platform/frames/FrameFiles.h"
#include "platform/images/ImageFileWriters.h"
#include "support/TestJobSession.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr QRgb kPaleYellow = qRgb(255, 255, 231);

// Two screens side by side, the second lower down and less tall than the
// first (the primary).
const QRect kLeftScreen(0, 0, 1920, 1080);
// Counted as exclusive edges, this screen ends at x = 1920 + 1280 = 3200 and y = 200 + 1024 =
// 1224; the expected positions below follow from these.
const QRect kRightScreen(1920, 200, 1280, 1024);

// The item and the expected corner are in the coordinates of the whole desktop, not of one screen.
// The name becomes part of the test's name, so it may hold letters and digits and must be unique.
struct PlaceCase {
    const char* name;
    QRect item;
    QSize size;
    QPoint expected;
};

// GoogleTest finds this overload through the type's namespace and prints the name of a failing row
// instead of its raw bytes.
void PrintTo(const PlaceCase& row, std::ostream* out) { *out << row.name; }

// The normal place is directly below the item, with left edges aligned. At the right edge it moves
// in: 3200 - 302 = 2898. If it does not fit below, it goes above: 1110 + 40 + 100 = 1250 passes
// 1224, so y = 1110 - 100 = 1010. If neither fits, the side that loses less wins. For the item at
// y = 650, below loses 750 + 600 - 1224 = 126 and above loses 150, so y = 1224 - 600 = 624. At y =
// 700 the losses are 176 and 100, so the pop-up starts at the top, 200.
const PlaceCase kPlaceCases[] = {
    {"BelowOnTheSecondScreen", {2500, 600, 80, 80}, {302, 100}, {2500, 680}},
    {"FlushWithTheSecondScreensRightEdge", {3150, 600, 40, 40}, {302, 100}, {2898, 640}},
    // The primary screen would leave room below: the item's own screen does
    // not.
    {"AboveNearTheSecondScreensBottom", {2500, 1110, 40, 40}, {302, 100}, {2500, 1010}},
    {"AtTheBottomEdgeWhenLessIsCutThere", {2500, 650, 40, 100}, {302, 600}, {2500, 624}},
    {"AtTheTopEdgeWhenLessIsCutThere", {2500, 700, 40, 100}, {302, 600}, {2500, 200}},
    {"FlushWithTheFirstScreensRightEdge", {1880, 300, 30, 30}, {302, 100}, {1618, 330}},
    {"AboveNearTheFirstScreensBottom", {100, 1020, 40, 40}, {302, 100}, {100, 920}},
    {"NeverLeftOfTheItemsScreen", {-20, 300, 40, 40}, {302, 100}, {0, 340}},
};

class InfoWndPlacement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(InfoWndPlacement, GoesBesideTheItemOnTheScreenThatHoldsIt)
{
    const PlaceCase& row = GetParam();
    EXPECT_EQ(CFLInfoWnd::PlaceBeside(row.item, row.size, {kLeftScreen, kRightScreen}), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Edges, InfoWndPlacement, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

std::vector<QString> Values(const CFLInfoWnd& popup)
{
    // Takes the full texts of the rows; what is painted may be shorter, see ShownValue.
    std::vector<QString> values;
    for (const CFLInfoWnd::Row& row : popup.Rows())
        values.push_back(row.value);
    return values;
}

std::vector<QString> Labels(const CFLInfoWnd& popup)
{
    std::vector<QString> labels;
    for (const CFLInfoWnd::Row& row : popup.Rows())
        labels.push_back(row.label);
    return labels;
}

QImage Picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(30, 90, 160));
    return image;
}

// Whether any pixel of the rectangle is dark: text was drawn there.
bool HasInk(const QImage& image, const QRect& area)
{
    // QRect's bottom and right are the last coordinates inside, hence the <=. The background has a
    // grey value of about 251, far above the limit of 128, so only drawn text counts. The area
    // must lie inside the image, since pixel() needs valid coordinates.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                return true;
        }
    }
    return false;
}

class InfoWndTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // Writes a 64 by 48 picture, with a colour profile embedded if one is given, and returns its
    // path. The check is an EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    std::string Jpeg(const char* name, const std::vector<std::uint8_t>& profile = {})
    {
        const std::string path = (fs::path(dir_.path().toStdString()) / name).string();
        EXPECT_TRUE(platform::WriteJpegFile(path, Picture(64, 48), 90, profile));
        return path;
    }
    // The rest stays zero, so the version text and the colour space are the only traces of EXIF
    // data in the result.
    static ImageFileInfo WithExif(std::uint16_t colourSpace)
    {
        ImageFileInfo info{};
        std::strcpy(info.summary.exifVersionText, "0220");
        info.summary.colorSpace = colourSpace;
        return info;
    }

    QTemporaryDir dir_;
};

TEST_F(InfoWndTest, AnEmptySummaryShowsTheNameFromThePathAndTheSizeFromTheHeader)
{
    const std::string path = Jpeg("strand.jpg");
    const ImageFileInfo info{};
    const CFLExifInfoWnd popup(info, QString::fromStdString(path));

    // The eight labels have consecutive string numbers, 167 to 174, in the order of the rows;
    // inserting a string or a row shifts this match.
    std::vector<QString> labels;
    for (unsigned id = 167; id <= 174; ++id)
        labels.push_back(LoadString(id));
    EXPECT_EQ(Labels(popup), labels);
    // The file was written a moment ago, so the expected date is read back from it instead of
    // being fixed here.
    const QDateTime written = QFileInfo(QString::fromStdString(path)).lastModified();
    const std::vector<QString> values = Values(popup);
    ASSERT_EQ(values.size(), 8u);
    EXPECT_EQ(values[0], QStringLiteral("strand.jpg"));
    EXPECT_EQ(values[1], FormatDateTime(written.toLocalTime()));
    EXPECT_EQ(values[2], QStringLiteral("JPEG"));
    // The info structure is all zeros, so 64 x 48 can only have come from the file itself. Row 3
    // is not compared.
    EXPECT_EQ(values[4], QStringLiteral("64 x 48"));
    EXPECT_EQ(values[5], QStringLiteral("-"));
    EXPECT_EQ(values[6], QStringLiteral("-"));
    EXPECT_EQ(values[7], QStringLiteral("None"));
}

TEST_F(InfoWndTest, WithoutAFileTheDatesAndSizeAreMissing)
{
    ImageFileInfo info{};
    std::strcpy(info.summary.fileName, "zee.jpg");
    // 2048 / 1024 gives the "2.0 KB" expected in row 3; this size comes from the structure and
    // needs no file.
    info.fileSize = 2048;
    const CFLExifInfoWnd popup(info, QString());
    const std::vector<QString> values = Values(popup);
    EXPECT_EQ(values[0], QStringLiteral("zee.jpg"));
    EXPECT_EQ(values[1], QStringLiteral("-"));
    EXPECT_EQ(values[3], QStringLiteral("2.0 KB"));
    // A missing picture size is left empty, whereas a missing date gets a dash.
    EXPECT_EQ(values[4], QString()) << "nothing to read the size from";
    EXPECT_EQ(values[7], QStringLiteral("None"));
}

TEST_F(InfoWndTest, TheProfileRowNamesTheColourSpaceOrTheEmbeddedProfile)
{
    const std::string plain = Jpeg("plain.jpg");
    struct Case {
        ImageFileInfo info;
        std::string path;
        const char* expected;
    };
    const auto adobe = platform::ColourProfile::ForColourSpace(platform::kColourSpaceAdobeRgb).Bytes();
    // Without an embedded profile the text depends on the EXIF colour space, and an unknown value
    // such as 7 adds nothing to "None". An embedded profile takes precedence: the last row claims
    // colour space 1, sRGB, but shows the name of the profile in the file.
    const Case cases[] = {
        {WithExif(0xFFFF), plain, "None (Adobe RGB)"},
        {WithExif(1), plain, "None (sRGB)"},
        {WithExif(2), plain, "None (sRGB other)"},
        {WithExif(7), plain, "None"},
        {ImageFileInfo{}, plain, "None"},
        {WithExif(1), Jpeg("adobe.jpg", adobe), "Adobe RGB (1998)"},
    };
    for (const Case& row : cases) {
        const CFLExifInfoWnd popup(row.info, QString::fromStdString(row.path));
        EXPECT_EQ(Values(popup)[7].toStdString(), row.expected) << row.path << " " << row.info.summary.colorSpace;
    }
}

TEST_F(InfoWndTest, APaperSizeShowsInTheUsersUnit)
{
    // Sizes are in hundredths of a millimetre. The last argument chooses the unit, 1 for
    // millimetres and 0 for inches: 21000 / 100 = 210.0 mm and 21000 / 2540 = 8.27 in. A zero on
    // either side makes the whole text a dash.
    EXPECT_EQ(CFLPageTemplateInfoWnd::PaperSizeText(21000, 29700, 1), QStringLiteral("210.0 mm  x  297.0 mm"));
    EXPECT_EQ(CFLPageTemplateInfoWnd::PaperSizeText(21000, 29700, 0), QStringLiteral("8.27 in  x  11.69 in"));
    EXPECT_EQ(CFLPageTemplateInfoWnd::PaperSizeText(0, 29700, 1), QStringLiteral("-"));
    EXPECT_EQ(CFLPageTemplateInfoWnd::PaperSizeText(21000, 0, 0), QStringLiteral("-"));

    const CFLPageTemplateInfoWnd popup(21000, 29700, QStringLiteral("3-4-2024 10:00"), 4, 1);
    EXPECT_EQ(Labels(popup), (std::vector<QString>{LoadString(175), LoadString(203), LoadString(204)}));
    EXPECT_EQ(Values(popup), (std::vector<QString>{QStringLiteral("210.0 mm  x  297.0 mm"),
                                                   QStringLiteral("3-4-2024 10:00"), QStringLiteral("4")}));
}

TEST_F(InfoWndTest, AFrameShowsADashForWhatItsHeaderLacks)
{
    struct Case {
        platform::FrameFileInfo info;
        std::vector<QString> expected;
    };
    // Size and resolution are judged separately. A width of 0 turns the whole size into a dash
    // even though the height is known, and the resolution in the same row still shows.
    const Case cases[] = {
        {{600, 400, 300, 300}, {QStringLiteral("600 x 400 pixel"), QStringLiteral("300 dpi")}},
        {{600, 400, 0, 0}, {QStringLiteral("600 x 400 pixel"), QStringLiteral("-")}},
        {{0, 400, 72, 72}, {QStringLiteral("-"), QStringLiteral("72 dpi")}},
    };
    for (const Case& row : cases) {
        const CFLDnfInfoWnd popup(row.info);
        EXPECT_EQ(Labels(popup), (std::vector<QString>{LoadString(175), LoadString(176)}));
        EXPECT_EQ(Values(popup), row.expected) << row.info.width << " " << row.info.dpiX;
    }
}

TEST_F(InfoWndTest, SizesFollowTheRowHeight)
{
    const CFLExifInfoWnd exif(ImageFileInfo{}, QString());
    const CFLDnfInfoWnd frame(platform::FrameFileInfo{});
    const CFLPageTemplateInfoWnd pageTemplate(1, 1, QString(), 0, 1);
    const int h = exif.RowHeight();
    ASSERT_GT(h, 0);
    // The heights share one pattern: a row takes its height plus 4, and 8 is added once. For eight
    // rows that is 8 * (h + 4) + 8 = 8 * h + 40, so with h = 14 the EXIF pop-up is 152 high, the
    // frame's 44 and the template's 62.
    EXPECT_EQ(exif.size(), QSize(302, 8 * h + 40));
    EXPECT_EQ(frame.size(), QSize(282, 2 * h + 16));
    EXPECT_EQ(pageTemplate.size(), QSize(282, 3 * h + 20));
    EXPECT_GT(exif.LabelWidth(), pageTemplate.LabelWidth()) << "30 spaces against 27";
    EXPECT_EQ(exif.font().pointSizeF(), 8.5);
}

TEST_F(InfoWndTest, ALongValueIsShortenedToItsColumn)
{
    ImageFileInfo info{};
    // With its ending the name has 204 characters, and the copy takes 205 bytes including the
    // terminator, so the summary's name field must be at least that large.
    std::string name(200, 'a');
    std::strcpy(info.summary.fileName, (name + ".jpg").c_str());
    const CFLExifInfoWnd popup(info, QString());
    const QString shown = popup.ShownValue(0);
    EXPECT_LT(shown.size(), 100);
    // U+2026 is the single ellipsis character, not three dots.
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_EQ(popup.Rows()[0].value.size(), 204) << "the pop-up keeps the whole value";
}

TEST_F(InfoWndTest, ShownItTakesNoFocusNorInputAndPaintsItsRows)
{
    QWidget owner;
    owner.resize(200, 200);
    owner.show();
    owner.activateWindow();
    // The owner must really be the active window before the pop-up appears, or the later check
    // could not show that the focus stayed where it was.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    CFLDnfInfoWnd popup(platform::FrameFileInfo{600, 400, 300, 300});
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect item(screen.x() + 100, screen.y() + 100, 60, 60);
    ASSERT_TRUE(popup.ShowAt(item));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    EXPECT_EQ(popup.pos(), CFLInfoWnd::PlaceBeside(item, popup.size(), {screen}));
    EXPECT_TRUE(popup.windowFlags().testFlag(Qt::ToolTip));
    EXPECT_TRUE(popup.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(QApplication::activeWindow(), &owner) << "the pop-up never takes the focus";

    const QImage pixels = popup.grab().toImage();
    const int h = popup.RowHeight();
    // The mask removes the alpha byte, so the comparison is about colour alone.
    EXPECT_EQ(pixels.pixel(popup.width() - 3, popup.height() - 3) & 0xFFFFFF, kPaleYellow & 0xFFFFFF);
    // Text starts 6 pixels from the top and left, and the value column begins one label width
    // further on. Rows are h + 4 apart, which puts the second one at 6 + h + 4.
    EXPECT_TRUE(HasInk(pixels, {6, 6, popup.LabelWidth(), h})) << "the label";
    EXPECT_TRUE(HasInk(pixels, {6 + popup.LabelWidth(), 6 + h + 4, 80, h})) << "the second value";
    const int past = 6 + popup.LabelWidth() + 110;
    // Keeps the strip that is checked next within the pop-up, so that no pixel outside the image
    // is read.
    ASSERT_LT(past + 20, popup.width() - 2);
    EXPECT_FALSE(HasInk(pixels, {past, 6, 20, 2 * h + 4})) << "nothing past the values";
}

// The right button held on a photo of the palette's group list.
class InfoPopupListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        const fs::path root = dir_.path().toStdString();
        // The import reads the photo from disk, so its folder must exist before the file is
        // written.
        fs::create_directories(root / "photos");
        ASSERT_TRUE(database_.SetImageContentsFolder((root / "Album.JOB").string()));
        ASSERT_TRUE(database_.SetWorkImageContentsFolder((root / "work" / "Album.JOB").string()));
        ASSERT_TRUE(database_.ResetAll());
        database_.SetFileLocator(&locator_);
        const std::string photo = (root / "photos" / "haven.jpg").string();
        ASSERT_TRUE(platform::WriteJpegFile(photo, Picture(64, 48), 90, {}));
        ASSERT_NE(database_.ImportImage(photo, 0, false), nullptr);

        // The session keeps the controller; this fixture and the list just hold a pointer to it.
        controller_ = session_.Start();
        ASSERT_NE(controller_, nullptr);
        list_.resize(300, 200);
        list_.SetImageDatabase(&database_);
        list_.SetListType(1);
        list_.SetJobController(controller_);
        list_.show();
        // Until the list is exposed its layout is not settled, and the item's rectangle would be
        // no use for aiming the mouse.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list_));
        list_.ShowImageGroup(0, 60, true);
        QApplication::processEvents();
        // Exactly one photo is listed, so index 0 in the tests is "haven.jpg".
        ASSERT_EQ(list_.model()->rowCount(), 1);
    }
    QPoint ItemCentre() const { return list_.visualRect(list_.model()->index(0, 0)).center(); }

    QTemporaryDir dir_;
    // Members are destroyed in reverse order: the list goes first, then the session, the locator
    // and the database they point to. Moving a declaration here can leave one of them with a
    // pointer to something already gone.
    CFLFolderTreeDB database_;
    CFLImageFileLocator locator_{&database_};
    fltest::TestJobSession session_;
    CFLJobController* controller_ = nullptr;
    CFLThumbsListCtrl list_;
};

TEST_F(InfoPopupListTest, TheRightButtonHeldShowsThePhotoUntilItIsLetGoElsewhere)
{
    // An open job is a precondition; without one the right press is ignored.
    ASSERT_TRUE(controller_->OpenJob(std::make_unique<CFLAttrJob>()));
    QTest::mousePress(list_.viewport(), Qt::RightButton, {}, ItemCentre());
    CFLInfoWnd* popup = list_.InfoPopup().Shown();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_NE(dynamic_cast<CFLExifInfoWnd*>(popup), nullptr);
    EXPECT_EQ(popup->Rows()[0].value, QStringLiteral("haven.jpg"));
    EXPECT_EQ(popup->Rows()[4].value, QStringLiteral("64 x 48"));
    // The viewport grabs the mouse, so it also gets the release when the pointer has left the
    // list, as it has here at (-300, -300).
    EXPECT_EQ(QWidget::mouseGrabber(), list_.viewport());
    const QRect item = list_.visualRect(list_.model()->index(0, 0));
    // The y of bottomLeft is the last pixel row inside the item, so one more is the first row
    // below it, where PlaceBeside puts the pop-up if there is room.
    EXPECT_EQ(popup->y(), list_.viewport()->mapToGlobal(item.bottomLeft()).y() + 1) << "below the thumbnail";

    QTest::mouseRelease(list_.viewport(), Qt::RightButton, {}, QPoint(-300, -300));
    EXPECT_EQ(list_.InfoPopup().Shown(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    // Finding the list here shows that the loop below really walks over the open windows.
    EXPECT_TRUE(QApplication::topLevelWidgets().contains(&list_));
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_EQ(dynamic_cast<CFLInfoWnd*>(top), nullptr) << "no pop-up is left behind";
}

TEST_F(InfoPopupListTest, AListThatIsHiddenTakesItsPopupAlong)
{
    ASSERT_TRUE(controller_->OpenJob(std::make_unique<CFLAttrJob>()));
    QTest::mousePress(list_.viewport(), Qt::RightButton, {}, ItemCentre());
    ASSERT_NE(list_.InfoPopup().Shown(), nullptr);
    // The button is still down, so hiding the list has to end both the pop-up and the mouse grab
    // without a release event.
    list_.hide();
    EXPECT_EQ(list_.InfoPopup().Shown(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    // The button let go, as the user would: the test tool keeps it down
    // otherwise, and the next test's clicks would come with it held.
    list_.show();
    QTest::mouseRelease(list_.viewport(), Qt::RightButton, {}, ItemCentre());
    EXPECT_EQ(list_.InfoPopup().Shown(), nullptr);
}

TEST_F(InfoPopupListTest, WithoutAJobTheRightPressDoesNothing)
{
    // With the selection cleared first, anything selected afterwards could only come from the
    // press, which a list view would normally act on.
    list_.selectionModel()->clear();
    QTest::mousePress(list_.viewport(), Qt::RightButton, {}, ItemCentre());
    EXPECT_EQ(list_.InfoPopup().Shown(), nullptr);
    EXPECT_TRUE(list_.selectionModel()->selectedIndexes().isEmpty()) << "the press is swallowed";
    QTest::mouseRelease(list_.viewport(), Qt::RightButton, {}, ItemCentre());
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_EQ(dynamic_cast<CFLInfoWnd*>(top), nullptr);
}

TEST_F(InfoPopupListTest, ARightPressBesideTheItemsShowsNothing)
{
    ASSERT_TRUE(controller_->OpenJob(std::make_unique<CFLAttrJob>()));
    // This point is near the bottom right corner of the 300 by 200 list, away from its single
    // thumbnail. There is a job open, so only the position can be the reason that nothing appears.
    QTest::mousePress(list_.viewport(), Qt::RightButton, {}, QPoint(290, 190));
    EXPECT_EQ(list_.InfoPopup().Shown(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    QTest::mouseRelease(list_.viewport(), Qt::RightButton, {}, QPoint(290, 190));
}

TEST_F(InfoPopupListTest, AFrameOfTheTemplateListShowsItsHeader)
{
    const std::string frame = (fs::path(dir_.path().toStdString()) / "rand.dnf").string();
    QImage picture(120, 80, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(platform::FrameFiles::Write(frame, picture, 150, {}));
    // The braces around the stream below close it at once, so the text is on disk before the list
    // gets to the file.
    const std::string broken = (fs::path(dir_.path().toStdString()) / "kapot.dnf").string();
    { std::ofstream(broken) << "not a frame"; }
    CFLThumbsListCtrl frames;
    frames.SetListType(4);
    // The names are assigned through the returned reference and must be in place before
    // ShowFileList fills the list from them.
    frames.FileNames(1) = {QString::fromStdString(frame), QString::fromStdString(broken)};
    frames.ShowFileList(4, 60, false);

    // Build creates the pop-up for a row without showing it and hands over ownership. It works
    // here although this list was given no job controller.
    const std::unique_ptr<CFLInfoWnd> shown = frames.InfoPopup().Build(0);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(Values(*shown), (std::vector<QString>{QStringLiteral("120 x 80 pixel"), QStringLiteral("150 dpi")}));
    // A file that cannot be read as a frame still gets a pop-up, with a dash in both rows, rather
    // than null.
    const std::unique_ptr<CFLInfoWnd> unread = frames.InfoPopup().Build(1);
    ASSERT_NE(unread, nullptr);
    EXPECT_EQ(Values(*unread), (std::vector<QString>{QStringLiteral("-"), QStringLiteral("-")}));
}

}  // namespace
