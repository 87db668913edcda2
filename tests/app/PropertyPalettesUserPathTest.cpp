// The transparency and dimensions palettes through the whole program: opened
// from the Venster menu over a clicked photo frame, each change is one
// undoable step that shows on the page and is saved with the job.

#include "ViewInputFixture.h"

#include "dialogs/palettes/CFLDlgPropertyDimensions.h"
#include "dialogs/palettes/CFLDlgPropertyRotateFlip.h"
#include "dialogs/palettes/CFLDlgPropertyShadow.h"
#include "dialogs/palettes/CFLDlgPropertyTransparency.h"
#include "app/menus/MainMenuTable.h"
#include "common/RegistryAccess.h"
#include "model/CFLPageStateNotify.h"
#include "platform/PlacementText.h"
#include "widgets/NumberSpinBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <functional>
#include <string>

#include <sys/stat.h>

namespace apptest {
namespace {

constexpr int kCommandShadow = 32964;
constexpr int kCommandDimensions = 32966;
constexpr int kCommandRotateFlip = 32968;
constexpr int kCommandTransparency = 32969;
constexpr int kPaletteCommands[] = {kCommandShadow, 32965, kCommandDimensions, 32967, kCommandRotateFlip,
                                    kCommandTransparency};
constexpr int kCommandUndo = 57643;
constexpr int kCommandRedo = 57644;
// In page units, 100 to the millimetre: the frame is 60 mm wide and 50 mm high with its top at 40
// mm, which are the numbers the palettes show. Its centre is (3000 + 9000) / 2 = 6000 and (4000 +
// 9000) / 2 = 6500.
constexpr FlRect kFrame{3000, 4000, 9000, 9000};
constexpr FlPoint kFrameCentre{6000, 6500};

class PropertyPalettesUserPathTest : public ViewInputFixture {
protected:
    void ActivateFrame()
    {
        // Typed keys need the active window, so the tests that type wait for it here; a restart
        // makes a new window that has to be activated again.
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    }
    // The one photo frame of the current page.
    static CFLAbstractTracker* PhotoFrame()
    {
        // Null unless the page holds exactly one item, so a lost or doubled frame after loading is
        // noticed by the caller's check.
        ItemArray* items = nullptr;
        if (!Controller()->GetCurrentItemArray(&items) || !items || items->size() != 1)
            return nullptr;
        return items->front();
    }
    static int TransparencyOf(const CFLAbstractTracker* tracker)
    {
        // The -1 stays when the tracker writes no value, and matches no percentage a test expects.
        std::int16_t percent = -1;
        tracker->GetTransparency(&percent);
        return percent;
    }
    QRgb FrameCentrePixel() const
    {
        // Pending repaints have to finish first, or the pixel would still be the one from before
        // the change.
        Settle();
        return At(Surface(), PagePoint(kFrameCentre.x, kFrameCentre.y));
    }
    void ClickFrame() const
    {
        QTest::mouseClick(ClientArea(), Qt::LeftButton, Qt::NoModifier, PagePoint(kFrameCentre.x, kFrameCentre.y));
    }
    static QString Shown(const char* text)
    {
        return QString::fromLatin1(text).replace(QLatin1Char('.'), QLocale::system().decimalPoint());
    }
};

TEST_F(PropertyPalettesUserPathTest, TransparencyAndSizeFromThePalettesUndoAndAreSaved)
{
    StartWithJob();
    ActivateFrame();
    // A frame without a photo and with a default stroke: its placeholder fills the centre, where
    // the transparency is measured. Place takes the object over, and the pointer it gives back is
    // used only until the job closes.
    auto empty = std::make_unique<CFLTrackerPhotoFrame>(kFrame.left, kFrame.top, kFrame.right, kFrame.bottom);
    empty->SetStroke(StrokeAttr{});
    empty->SetTransparency(0);
    CFLTrackerPhotoFrame* frame = Place(std::move(empty));
    View()->RepaintWholePage();
    const QRgb opaque = FrameCentrePixel();
    ClickFrame();
    ASSERT_TRUE(frame->IsSelected());

    ASSERT_TRUE(ChooseMenuItem(kCommandTransparency));
    CFLDlgPropertyTransparency* transparency = CFLDlgPropertyTransparency::GetExisting();
    ASSERT_NE(transparency, nullptr);
    EXPECT_TRUE(transparency->isVisible());
    EXPECT_EQ(transparency->parentWidget(), Frame());
    QSlider* slider = transparency->Slider();
    // Pressed, moved and released, as a drag of the handle. The number field follows the slider,
    // and the frame itself is changed by the Apply button.
    slider->setSliderDown(true);
    slider->setSliderPosition(35);
    slider->setSliderDown(false);
    EXPECT_EQ(transparency->Edit()->Text(), "35");
    QTest::mouseClick(transparency->ApplyButton(), Qt::LeftButton);
    EXPECT_EQ(TransparencyOf(frame), 35);
    const QRgb faded = FrameCentrePixel();
    EXPECT_GT(qGray(faded), qGray(opaque)) << "the placeholder lets more page through";

    ASSERT_TRUE(ChooseMenuItem(kCommandUndo));
    // The undo must bring back the exact pixel as well as the value, so the page has really been
    // drawn again and not only the item changed.
    EXPECT_EQ(TransparencyOf(frame), 0);
    EXPECT_EQ(FrameCentrePixel(), opaque);
    EXPECT_EQ(transparency->Edit()->Text(), "0") << "the palette follows the undo";
    ASSERT_TRUE(ChooseMenuItem(kCommandRedo));
    EXPECT_EQ(FrameCentrePixel(), faded);

    // Saved after the redo, so the file holds 35 percent. Quit() ends the program and `frame` with
    // it, which is why the frame is looked up anew after the start.
    ASSERT_TRUE(ChooseMenuItem(kCommandSave));
    Quit();
    EXPECT_EQ(CFLDlgPropertyTransparency::GetExisting(), nullptr) << "gone with the main window";
    ASSERT_TRUE(Start({QString::fromStdString(JobFile("Album"))}));
    ASSERT_NE(OpenJob(), nullptr);
    ActivateFrame();
    // The cast gives null for a missing item as well as for one of another type, so the check
    // below covers both.
    frame = dynamic_cast<CFLTrackerPhotoFrame*>(PhotoFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(TransparencyOf(frame), 35);
    View()->RepaintWholePage();
    EXPECT_EQ(FrameCentrePixel(), faded);

    ClickFrame();
    ASSERT_TRUE(frame->IsSelected());
    ASSERT_TRUE(ChooseMenuItem(kCommandDimensions));
    CFLDlgPropertyDimensions* dimensions = CFLDlgPropertyDimensions::GetExisting();
    ASSERT_NE(dimensions, nullptr);
    NumberSpinBox* width = dimensions->Edit(CFLDlgPropertyDimensions::kFieldWidth);
    EXPECT_EQ(width->Text(), Shown("60.0"));
    // The field is emptied first; otherwise the typed digits would join the old "60.0". The Return
    // key then applies the new width.
    width->SetText(QString());
    QTest::keyClicks(width, Shown("90"));
    QTest::keyClick(width, Qt::Key_Return);
    FlRect r;
    frame->GetRect(&r);
    // 90 mm is 9000 page units, and the left edge stays: the frame runs from 3000 to 12000 until
    // the undo puts it back.
    EXPECT_EQ(r.right - r.left, 9000);
    EXPECT_EQ(r.left, kFrame.left);
    ASSERT_TRUE(ChooseMenuItem(kCommandUndo));
    frame->GetRect(&r);
    EXPECT_EQ(r, kFrame);
    EXPECT_EQ(width->Text(), Shown("60.0"));

    ASSERT_TRUE(ChooseMenuItem(kCommandUnitInch));
    EXPECT_EQ(dimensions->UnitLabel(CFLDlgPropertyDimensions::kFieldWidth)->text(), "in");
    // 60 mm / 25.4 is 2.362, shown with two decimals in inches against one in millimetres.
    // Switching back gives 60.0 again, as the width is converted for display and not stored
    // rounded.
    EXPECT_EQ(width->Text(), Shown("2.36"));
    ASSERT_TRUE(ChooseMenuItem(kCommandUnitMm));
    EXPECT_EQ(dimensions->UnitLabel(CFLDlgPropertyDimensions::kFieldX)->text(), "mm");
    EXPECT_EQ(width->Text(), Shown("60.0"));
}

TEST_F(PropertyPalettesUserPathTest, ThePaletteItemsWaitForAJob)
{
    ASSERT_TRUE(Start());
    for (int command : kPaletteCommands) {
        EXPECT_FALSE(Frame()->Commands().IsEnabled(command)) << command;
        // Run is called directly, past the disabled menu item, and must refuse too: without a job
        // no palette may be made.
        EXPECT_FALSE(Frame()->Commands().Run(command)) << command;
    }
    EXPECT_EQ(CFLDlgPropertyTransparency::GetExisting(), nullptr);
    Quit();
    StartWithJob();
    for (int command : kPaletteCommands)
        EXPECT_TRUE(Frame()->Commands().IsEnabled(command)) << command;
}

TEST_F(PropertyPalettesUserPathTest, EachCommandOpensItsPaletteReadingTheSelection)
{
    StartWithJob();
    CFLTrackerFigure* figure = AddFigure(kFrame, qRgb(255, 0, 0));
    figure->SetAngle(30);
    figure->SetTransparency(40);
    figure->Select(true);
    // Select() is called on the figure itself, so the page state is told separately that the
    // selection has changed.
    Controller()->Notify(kPageStateSelection);
    // The palettes do not exist when the table is filled, so each row holds functions that look
    // them up when called. `shown` uses the window without a null check and may run only after the
    // command has opened it.
    struct Row {
        int command;
        std::function<QDialog*()> existing;
        std::function<QString()> shown;
        QString expected;
    };
    const Row rows[] = {
        {kCommandShadow, [] { return CFLDlgPropertyShadow::GetExisting(); },
         [] { return QString::number(CFLDlgPropertyShadow::GetExisting()->HorizontalSlider()->value()); }, "5"},
        {kCommandDimensions, [] { return CFLDlgPropertyDimensions::GetExisting(); },
         [] { return CFLDlgPropertyDimensions::GetExisting()->Edit(CFLDlgPropertyDimensions::kFieldY)->Text(); },
         Shown("40.0")},
        {kCommandRotateFlip, [] { return CFLDlgPropertyRotateFlip::GetExisting(); },
         [] { return CFLDlgPropertyRotateFlip::GetExisting()->AngleEdit()->Text(); }, Shown("30.0")},
        {kCommandTransparency, [] { return CFLDlgPropertyTransparency::GetExisting(); },
         [] { return CFLDlgPropertyTransparency::GetExisting()->Edit()->Text(); }, "40"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        EXPECT_EQ(row.existing(), nullptr);
        ASSERT_TRUE(ChooseMenuItem(row.command));
        QDialog* palette = row.existing();
        ASSERT_NE(palette, nullptr);
        EXPECT_TRUE(palette->isVisible());
        // The numbers come from the figure set up above: its top at 4000 page units reads as 40.0
        // mm, its angle as 30.0 and its transparency as 40.
        EXPECT_EQ(row.shown(), row.expected);
        // Hidden and not destroyed, so the second command has to show the same window again; the
        // pointer comparison would catch a new one.
        palette->hide();
        ASSERT_TRUE(ChooseMenuItem(row.command));
        EXPECT_EQ(row.existing(), palette) << "one window, shown again";
        EXPECT_TRUE(palette->isVisible());
    }
}

// The palettes' places are stored as the main window closes, while it still
// shows: the rest of the program's end, once the window has gone, finds them
// stored and writes nothing more to the settings, so no disk wait follows
// the window's going.
TEST_F(PropertyPalettesUserPathTest, ClosingStoresThePalettesPlacesBeforeTheWindowGoes)
{
    StartWithJob();
    ASSERT_TRUE(ChooseMenuItem(kCommandShadow));
    ASSERT_TRUE(ChooseMenuItem(kCommandTransparency));
    CFLDlgPropertyTransparency* moved = CFLDlgPropertyTransparency::GetExisting();
    ASSERT_NE(moved, nullptr);
    // Shifted from the place where it opened, so the stored position can only match if the move
    // was saved. The wait is there because a window system may carry out a move later.
    const QPoint place = moved->pos() - QPoint(37, 23);
    moved->move(place);
    ASSERT_TRUE(QTest::qWaitFor([&] { return moved->pos() == place; }));
    const QRect frame = moved->frameGeometry();
    // Frame and key are read now, because the palette cannot be asked any more once the main
    // window has closed.
    const std::string key = moved->PlacementKey();

    // Bestand > Afsluiten, as the user ends the program.
    ASSERT_TRUE(ChooseMenuItem(kCmdExit));
    // Waits only until the window is hidden and reads the setting before Quit(), so the position
    // must have been stored by the closing itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Frame()->isVisible(); }));
    std::string position;
    ASSERT_TRUE(ReadRegString(platform::RegHive::User, key, "Position", &position));
    // QRect's right() and bottom() are the last pixels inside, one less than the edge: left 100
    // and width 200 give 299. Adding 1 makes the 300 that the stored text uses.
    EXPECT_EQ(position, platform::FormatPlacementPosition(frame.left(), frame.top(), frame.right() + 1,
                                                          frame.bottom() + 1));
    // The inode changes when the file is replaced by a new one, the nanoseconds of the
    // modification time when it is written in place. Equal pairs before and after Quit() stand for
    // settings left alone.
    const auto stamp = [settings = Path("settings/user.json")] {
        struct stat status {};
        EXPECT_EQ(::stat(settings.c_str(), &status), 0);
        return std::pair(status.st_ino, status.st_mtim.tv_nsec);
    };
    const auto closed = stamp();
    Quit();
    EXPECT_EQ(stamp(), closed) << "the settings were written again after the window had gone";
}

}  // namespace
}  // namespace apptest
