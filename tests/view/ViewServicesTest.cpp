/*
 * Checks what the view's adapter, CFLViewProxy, does for the model: text editor, default text
 * frame, scrolling, clipboard text, cursors, retouch dialogs, progress and selection counts. Most
 * tests call the proxy over a fake window and then read what that window recorded. Many repeat the
 * call on a proxy without a window or maps, to fix the answer given and whether the outputs are
 * left alone. The cursor table and the dialog launcher are reached through program-wide
 * registrations, so their tests depend on what is alive at the time of the call.
 */
#include "common/CFLString.h"
#include "common/ProgramStatics.h"
#include "model/CFLClipboard.h"
#include "model/CFLPageEditServices.h"
#include "model/commands/CFLCmdRetouchSoftEdge.h"
#include "model/items/CFLItemText.h"
#include "model/trackers/SelectionCounts.h"
#include "platform/ProgressSink.h"
#include "platform/gfx/Dc.h"
#include "view/text/ClipboardTextFrames.h"
#include "view/window/HitCursorTable.h"
#include "view/rendering/ProgressMessages.h"
#include "view/imaging/RetouchDialogLauncher.h"
#include "view/window/ViewPageEditServices.h"
#include "view/trackers/CFLTrackerTextFrame.h"

#include "PageViewFixture.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The screen adapter of a one-page job at half scale: one page unit is half
// a view unit, the page's top left at the view's origin.
class ViewServicesTest : public PageViewFixture {
protected:
    void SetUp() override
    {
        PageViewFixture::SetUp();
        ShowAtScale(0.5);
    }
};

// Gives the marker text when the tracker has no item, the item has no text or the text pointer is
// null. A frame whose text is empty thus still differs from one without text.
std::u16string TextOf(const CFLAbstractTracker& tracker)
{
    CFLAbstractItem* item = nullptr;
    CFLString* text = nullptr;
    if (!tracker.GetItem(&item) || !item || item->GetText(&text) != 1 || !text)
        return u"<none>";
    return text->Text();
}

FlRect RectOf(const CFLAbstractTracker& tracker)
{
    FlRect r;
    tracker.GetRect(&r);
    return r;
}

// The top left stays, and each side grows on its own to at least 1000 by 1500. For {1000, 2000,
// 5000, 2500} the width of 4000 is kept and the height of 500 becomes 1500, so the bottom moves to
// 3500.
TEST_F(ViewServicesTest, TheEditorCoversAtLeastTheDefaultTextFrameFromItsTopLeft)
{
    const struct {
        FlRect page;
        FlRect placed;
    } cases[] = {
        {{1000, 2000, 1200, 2300}, {1000, 2000, 2000, 3500}},  // 200 x 300
        {{1000, 2000, 1000, 2000}, {1000, 2000, 2000, 3500}},  // a point
        {{1000, 2000, 1999, 3499}, {1000, 2000, 2000, 3500}},
        {{1000, 2000, 2000, 3500}, {1000, 2000, 2000, 3500}},  // exactly the default
        {{1000, 2000, 5000, 2500}, {1000, 2000, 5000, 3500}},  // only too low
        {{1000, 2000, 1500, 9000}, {1000, 2000, 2000, 9000}},  // only too narrow
        {{0, 0, 8000, 6000}, {0, 0, 8000, 6000}},
    };
    for (const auto& row : cases) {
        // Emptied for each row, so that the size check below proves one move per call.
        window_.editorMoves.clear();
        EXPECT_EQ(proxy_->MoveTextEditor(row.page), 1);
        ASSERT_EQ(window_.editorMoves.size(), 1u);
        EXPECT_EQ(window_.editorMoves.front().rect, pageToView_.MapRect(row.placed)) << row.page.right;
        EXPECT_TRUE(window_.editorMoves.front().convert) << "view units, for the window to convert";
    }
}

TEST_F(ViewServicesTest, EditorCallsReachTheWindowsEditControl)
{
    // The answer tells the state before the call: 0 when the hidden editor is shown, 1 when the
    // visible one is hidden.
    EXPECT_EQ(proxy_->ShowTextEditor(true), 0);
    EXPECT_TRUE(proxy_->IsTextEditorVisible());
    EXPECT_EQ(proxy_->ShowTextEditor(false), 1);
    EXPECT_FALSE(proxy_->IsTextEditorVisible());

    EXPECT_EQ(proxy_->SetTextEditorText("Eerste\nTweede"), 1);
    std::string text;
    // -29 reports that the text was not modified, yet the text is delivered all the same. Once the
    // window says it was modified, the answer is 1.
    EXPECT_EQ(proxy_->GetTextEditorText(&text), -29);
    EXPECT_EQ(text, "Eerste\nTweede");
    window_.editorModified = true;
    EXPECT_EQ(proxy_->GetTextEditorText(&text), 1);

    window_.editorPageRect = {100, 200, 3000, 4000};
    FlRect rect;
    EXPECT_EQ(proxy_->GetTextEditorRect(&rect), 1);
    EXPECT_EQ(rect, (FlRect{100, 200, 3000, 4000}));
    proxy_->SetTextEditorAutoSize(true);
    EXPECT_TRUE(window_.editorFlag);
    EXPECT_TRUE(proxy_->GetTextEditorAutoSize());

    EXPECT_TRUE(proxy_->ShowTextProperties());
    EXPECT_EQ(window_.propertyTextRequests, 1);
}

TEST_F(ViewServicesTest, WithoutWindowOrMapsTheEditorIsNotReached)
{
    // A copy to compare with at the end, showing that the failing calls left the fixture's own map
    // as it was.
    DeviceToPageMap viewToPage = viewToPage_;
    ViewProxySetup windowless = ScreenSetup();
    windowless.viewWindow = nullptr;
    ViewProxySetup mapless = ScreenSetup();
    // The map from page to view stays in place; MoveTextEditor still refuses to work without the
    // one from view to page.
    mapless.viewToPage = nullptr;
    // Both flags are set in the window beforehand, so a false answer below comes from the proxy
    // and not from the window's own state.
    window_.editorVisible = true;
    window_.editorFlag = true;

    CFLViewProxy noWindow(windowless);
    CFLViewProxy noMaps(mapless);
    std::string text = "kept";
    // Recognisable values, since a call that fails with -20 must leave its output as it was.
    FlRect rect{1, 2, 3, 4};
    EXPECT_EQ(noWindow.ShowTextEditor(true), -20);
    EXPECT_FALSE(noWindow.IsTextEditorVisible());
    EXPECT_EQ(noWindow.GetTextEditorText(&text), -20);
    EXPECT_EQ(noWindow.SetTextEditorText("x"), -20);
    EXPECT_FALSE(noWindow.ShowTextProperties());
    for (CFLViewProxy* proxy : {&noWindow, &noMaps}) {
        EXPECT_EQ(proxy->MoveTextEditor({0, 0, 100, 100}), -20);
        EXPECT_EQ(proxy->GetTextEditorRect(&rect), -20);
        // The setter returns nothing, so its failure shows in the window: editorFlag must still be
        // true after the loop, although the getter answers false for both proxies.
        proxy->SetTextEditorAutoSize(false);
        EXPECT_FALSE(proxy->GetTextEditorAutoSize());
    }
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(rect, (FlRect{1, 2, 3, 4}));
    EXPECT_TRUE(window_.editorMoves.empty());
    EXPECT_TRUE(window_.editorFlag);
    EXPECT_EQ(window_.editorText, "");
    // The calls that need no maps still reach the window.
    EXPECT_TRUE(noMaps.IsTextEditorVisible());

    // A window without an edit control is answered like no window at all.
    window_.hasEditor = false;
    EXPECT_EQ(proxy_->ShowTextEditor(true), -20);
    EXPECT_FALSE(proxy_->IsTextEditorVisible());
    EXPECT_EQ(viewToPage.scale, viewToPage_.scale);
}

TEST_F(ViewServicesTest, TheDefaultTextFrameSizeInPageAndViewUnits)
{
    FlSize size;
    EXPECT_EQ(proxy_->GetDefaultTextFrameSize(&size), 1);
    EXPECT_EQ(size, (FlSize{1000, 1500}));
    EXPECT_EQ(proxy_->GetDefaultTextFrameViewSize(&size), 1);
    // The height is negative because y grows upwards in view units.
    EXPECT_EQ(size, (FlSize{500, -750}));

    ShowAtScale(0.333);
    EXPECT_EQ(proxy_->GetDefaultTextFrameViewSize(&size), 1);
    // 1500 * 0.333 is 499.5, cut to 499 and not rounded to 500.
    EXPECT_EQ(size, (FlSize{333, -499})) << "truncated";

    ViewProxySetup mapless = ScreenSetup();
    mapless.pageToView = nullptr;
    CFLViewProxy noMaps(mapless);
    size = {7, 7};
    // Here the missing map is reported as 0, not as the -20 of the editor calls, and the output is
    // left alone. The size in page units needs no map, so that call still succeeds.
    EXPECT_EQ(noMaps.GetDefaultTextFrameViewSize(&size), 0);
    EXPECT_EQ(size, (FlSize{7, 7}));
    EXPECT_EQ(noMaps.GetDefaultTextFrameSize(&size), 1);
}

TEST_F(ViewServicesTest, ThePageFollowsTheMouseWhenScrolledBy)
{
    window_.scrollPosition = {1200, -3400};
    FlPoint position;
    proxy_->GetScrollPosition(&position);
    EXPECT_EQ(position, (FlPoint{1200, -3400}));

    // Pixels measured as the window's Dc measures them.
    QImage image(1, 1, QImage::Format_RGB32);
    // With the window's resolution on this one-pixel image, its Dc turns pixels into units as the
    // window's does, and the expected numbers hold on a screen of any density.
    image.setDotsPerMeterX(window_.Image().dotsPerMeterX());
    image.setDotsPerMeterY(window_.Image().dotsPerMeterY());
    gfx::Dc units(&image);
    units.SetMapMode(gfx::MapMode::HiMetric);
    const FlSize ten = units.DPtoLP(FlSize{10, 10});
    // If ten pixels came to nothing across, the three x positions expected below would be equal
    // and prove nothing.
    ASSERT_GT(ten.cx, 0);

    // The mouse went 10 pixels left and 10 up (saved minus current is +10,
    // +10): the window's view moves right and down, y growing upwards.
    const FlPoint moved{10, 10};
    proxy_->ScrollBy({1000, -2000}, &moved);
    const FlPoint back{-10, -10};
    proxy_->ScrollBy({1000, -2000}, &back);
    // Without a mouse movement the window is scrolled to the given position unchanged.
    proxy_->ScrollBy({1000, -2000}, nullptr);
    EXPECT_EQ(window_.scrolledTo, (std::vector<FlPoint>{{1000 + ten.cx, -2000 - ten.cy},
                                                        {1000 - ten.cx, -2000 + ten.cy},
                                                        {1000, -2000}}));

    CFLViewProxy windowless{ViewProxySetup{}};
    position = {5, 5};
    windowless.GetScrollPosition(&position);
    // Unlike the editor calls, this one overwrites its output when there is no window: the
    // position becomes the origin.
    EXPECT_EQ(position, (FlPoint{0, 0}));
    window_.scrolledTo.clear();
    windowless.ScrollBy({1000, 1000}, &moved);
    EXPECT_TRUE(window_.scrolledTo.empty());
}

// Puts the text on the system clipboard as another program would.
void PutOnClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

// Leaves the system clipboard empty for the tests that follow.
struct ClipboardEmptiedAfter {
    // As a destructor it also runs when a failed ASSERT leaves the test early, so text does not
    // leak into the next test through the clipboard shared by the whole system.
    ~ClipboardEmptiedAfter() { QGuiApplication::clipboard()->clear(); }
};

TEST(ClipboardTextFrames, ClipboardTextBecomesOneDefaultFrameAtTheOrigin)
{
    ClipboardEmptiedAfter emptied;
    // Reading the clipboard needs neither window nor maps, so an empty setup is enough.
    CFLViewProxy proxy{ViewProxySetup{}};
    PutOnClipboard(QStringLiteral("Zomer in Zeeland — 2025"));
    EXPECT_TRUE(proxy.IsTextOnClipboard());
    std::vector<std::unique_ptr<CFLAbstractTracker>> pasted;
    // An entry put there beforehand, to tell a replaced vector from one that was appended to.
    pasted.push_back(nullptr);
    EXPECT_EQ(proxy.PasteTextItems(&pasted), 1);
    ASSERT_EQ(pasted.size(), 1u) << "what the vector held is gone";
    ASSERT_NE(pasted.front(), nullptr);
    EXPECT_EQ(pasted.front()->GetTypeCode(), kTrackerTextFrame);
    EXPECT_EQ(RectOf(*pasted.front()), (FlRect{0, 0, 1000, 1500}));
    EXPECT_EQ(TextOf(*pasted.front()), u"Zomer in Zeeland — 2025");
}

// A line end of CR LF becomes a single LF, while a CR on its own is kept. Text that is empty, or
// empty once cut at the NUL, gives no frame and a count of 0.
TEST(ClipboardTextFrames, OutsideTextIsCutAtItsNulAndKeepsLineFeedsOnly)
{
    ClipboardEmptiedAfter emptied;
    const struct {
        const char* name;
        QString text;
        const char16_t* kept;  // null: no frame
    } cases[] = {
        {"empty", QString(), nullptr},
        {"NUL first", QString::fromStdU16String(std::u16string(u"\0na de nul", 10)), nullptr},
        {"NUL inside", QString::fromStdU16String(std::u16string(u"voor\0na", 7)), u"voor"},
        {"CR LF", QStringLiteral("een\r\ntwee\r\n"), u"een\ntwee\n"},
        {"lone CR and LF", QStringLiteral("a\rb\nc"), u"a\rb\nc"},
        {"CR LF only", QStringLiteral("\r\n"), u"\n"},
    };
    CFLViewProxy proxy{ViewProxySetup{}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        PutOnClipboard(row.text);
        std::vector<std::unique_ptr<CFLAbstractTracker>> pasted;
        EXPECT_EQ(proxy.PasteTextItems(&pasted), row.kept ? 1 : 0);
        ASSERT_EQ(pasted.size(), row.kept ? 1u : 0u);
        if (row.kept) {
            EXPECT_EQ(TextOf(*pasted.front()), row.kept);
        }
    }
}

TEST(ClipboardTextFrames, AClipboardWithoutTextGivesNoFrame)
{
    ClipboardEmptiedAfter emptied;
    CFLViewProxy proxy{ViewProxySetup{}};
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // A clipboard that holds something other than text is a different case from an empty one,
    // which follows below.
    QGuiApplication::clipboard()->setImage(picture);
    EXPECT_FALSE(proxy.IsTextOnClipboard());
    std::vector<std::unique_ptr<CFLAbstractTracker>> pasted;
    EXPECT_EQ(proxy.PasteTextItems(&pasted), 0);
    EXPECT_TRUE(pasted.empty());

    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(proxy.IsTextOnClipboard());
    EXPECT_EQ(proxy.PasteTextItems(&pasted), 0);
    // A null vector is accepted when there is nothing to paste.
    EXPECT_EQ(proxy.PasteTextItems(nullptr), 0);
}

// The item clipboard empty, Paste places the clipboard's text as a new
// frame in one undoable step.
class ClipboardPasteTest : public ViewServicesTest {
protected:
    // The services must be registered before a paste. Clear empties the program's own item
    // clipboard, which is separate from the system clipboard that the tests fill with text.
    void SetUp() override
    {
        ViewServicesTest::SetUp();
        CFLPageEditServices::Register(&services_);
        session_.Clipboard()->Clear();
    }
    void TearDown() override
    {
        // Ends the registration while services_ still exists, since the pointer handed to Register
        // is to a member of this fixture.
        CFLPageEditServices::Register(nullptr);
        ViewServicesTest::TearDown();
    }
    // Returns a copy of the page's list, so a later Undo or Paste does not change what a test
    // already holds. Without a current array the result is empty.
    ItemArray Current() const
    {
        ItemArray* current = nullptr;
        controller_->GetCurrentItemArray(&current);
        return current ? *current : ItemArray();
    }

    ViewPageEditServices services_;
};

TEST_F(ClipboardPasteTest, PasteWithAnEmptyItemClipboardPlacesTheText)
{
    ClipboardEmptiedAfter emptied;
    PutOnClipboard(QStringLiteral("Groeten uit\r\nAmsterdam"));
    EXPECT_TRUE(controller_->CanPaste());
    ASSERT_EQ(controller_->Paste(), 1);
    const ItemArray items = Current();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(TextOf(*items.front()), u"Groeten uit\nAmsterdam");
    const FlRect r = RectOf(*items.front());
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 1000);
    EXPECT_GE(r.bottom, 1500) << "a frame too small for its text grows as it is drawn";
    // A single Undo must take the frame away again, which shows that the paste was recorded as one
    // step.
    ASSERT_EQ(controller_->Undo(), 1);
    EXPECT_TRUE(Current().empty());

    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(controller_->CanPaste());
    // The answer is not looked at; what counts is that no item appears on the page.
    controller_->Paste();
    EXPECT_TRUE(Current().empty());
}

// The cursor table as main() makes it.
class CursorTest : public ViewServicesTest {
protected:
    // Being a member, it exists from before SetUp until after TearDown, and for that time
    // HitCursorTable::Instance() gives a table.
    ProgramStatics statics_;
};

// A hot spot that misses the drawn shape would make clicks land beside the visible tip, so the
// picture must be fully opaque at that pixel. The row found for each hit code must also name the
// expected cursor and hot spot.
TEST_F(CursorTest, EachCursorPictureHasInkAtItsHotSpot)
{
    const struct {
        int hitCode;
        int cursorId;
        QPoint hotSpot;
    } cases[] = {
        {0, 214, {25, 6}},   {1, 210, {23, 4}},   {2, 213, {6, 6}},    {3, 212, {4, 8}},
        {10, 225, {5, 0}},   {12, 211, {9, 9}},   {13, 216, {5, 0}},   {14, 1105, {5, 0}},
        {15, 387, {7, 7}},   {16, 388, {7, 12}},  {17, 438, {15, 15}}, {18, 439, {15, 15}},
    };
    HitCursorTable* table = HitCursorTable::Instance();
    ASSERT_NE(table, nullptr);
    for (const auto& row : cases) {
        SCOPED_TRACE(row.cursorId);
        const std::optional<HitCursorTable::Row> found = HitCursorTable::FindRow(row.hitCode);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->cursorId, row.cursorId);
        EXPECT_EQ(found->hotSpot, row.hotSpot);
        const QImage& picture = table->GetPicture(row.cursorId);
        ASSERT_EQ(picture.size(), QSize(32, 32));
        EXPECT_EQ(qAlpha(picture.pixel(row.hotSpot)), 255) << "the hot spot lies on the shape";
        // One transparent bottom corner is enough, as the shape itself may reach into the other.
        EXPECT_EQ(qAlpha(picture.pixel(31, 31)) == 0 || qAlpha(picture.pixel(0, 31)) == 0, true)
            << "the ground is transparent";

        // The window counts cursors across all rows, so each row compares with the count just
        // before its own call.
        const int before = window_.cursorsSet;
        EXPECT_TRUE(proxy_->SetCursorKind(row.hitCode, true));
        ASSERT_EQ(window_.cursorsSet, before + 1);
        EXPECT_EQ(window_.cursor.shape(), Qt::BitmapCursor);
        EXPECT_EQ(window_.cursor.hotSpot(), row.hotSpot);
    }
}

// A negative code is stored and can be read back, but applying it does nothing and the earlier
// cursor stays. SetCursorKind answers true for such a code too, so its answer does not tell
// whether a cursor was set.
TEST_F(CursorTest, HitCodeMinusOneKeepsTheCursorAndAnUnknownCodeShowsTheArrow)
{
    ASSERT_TRUE(proxy_->SetCursorKind(16, true));
    ASSERT_EQ(window_.cursorsSet, 1);
    for (int keeping : {-1, -5}) {
        EXPECT_TRUE(proxy_->SetCursorKind(keeping, true));
        EXPECT_EQ(proxy_->GetCursorKind(), keeping);
        EXPECT_FALSE(proxy_->ApplyCursor());
    }
    EXPECT_EQ(window_.cursorsSet, 1);
    EXPECT_EQ(window_.cursor.hotSpot(), QPoint(7, 12)) << "still the text bar";

    // Code 11 has no row among the pictures tested above. The false flag keeps the window
    // unchanged until ApplyCursor is called.
    EXPECT_TRUE(proxy_->SetCursorKind(11, false));
    EXPECT_EQ(window_.cursorsSet, 1) << "stored, not applied";
    EXPECT_TRUE(proxy_->ApplyCursor());
    EXPECT_EQ(window_.cursor.shape(), Qt::ArrowCursor);

    CFLViewProxy windowless{ViewProxySetup{}};
    EXPECT_TRUE(windowless.SetCursorKind(16, true));
    EXPECT_FALSE(windowless.ApplyCursor());
}

// Runs on the base fixture, which has no ProgramStatics member, so there is no cursor table. The
// code is still accepted, but applying it fails and the window is not touched.
TEST_F(ViewServicesTest, NoCursorIsSetOutsideTheProgramsStatics)
{
    EXPECT_EQ(HitCursorTable::Instance(), nullptr);
    EXPECT_TRUE(proxy_->SetCursorKind(16, true));
    EXPECT_FALSE(proxy_->ApplyCursor());
    EXPECT_EQ(window_.cursorsSet, 0);
}

// A launcher that records which dialog it ran over which targets.
struct FakeLauncher : RetouchDialogLauncher {
    // Registers itself for as long as it lives, so declaring one in a test is what makes a
    // launcher available, and leaving the scope takes it away again.
    FakeLauncher() { RetouchDialogLauncher::Register(this); }
    ~FakeLauncher() { RetouchDialogLauncher::Register(nullptr); }
    bool RunDialog(Dialog dialog, const std::vector<CFLAbstractTracker*>& targets) override
    {
        runs.push_back(dialog);
        lastTargets = targets;
        return applied;
    }
    std::vector<Dialog> runs;
    std::vector<CFLAbstractTracker*> lastTargets;
    // What RunDialog answers, set by the test to play a dialog that was confirmed or cancelled.
    bool applied = true;
};

// Each dialog method of the proxy must start its own kind of dialog, hand over the targets and
// return the launcher's answer. Without a launcher, targets or a command the answer is false.
TEST_F(ViewServicesTest, RetouchDialogsRunThroughTheRegisteredLauncher)
{
    using Dialog = RetouchDialogLauncher::Dialog;
    TestTracker target(0, 0, 100, 100, kTrackerPhotoFrame);
    const std::vector<CFLAbstractTracker*> targets{&target};
    // One command serves all five dialogs, because the methods take the base class pointer and the
    // fake launcher never sees the command.
    CFLCmdRetouchSoftEdge command(&targets);

    EXPECT_FALSE(proxy_->RunSoftEdgeDialog(targets, &command)) << "no launcher";

    FakeLauncher launcher;
    using Slot = bool (CFLViewProxy::*)(std::vector<CFLAbstractTracker*>, CFLCmdRetouch*);
    // Pairs each method with the dialog it must start, so that two methods swapped by mistake
    // would be noticed.
    const struct {
        Slot slot;
        Dialog dialog;
    } launchers[] = {
        {&CFLViewProxy::RunTranslateColorDialog, Dialog::kTranslateColor},
        {&CFLViewProxy::RunSoftEdgeDialog, Dialog::kSoftEdge},
        {&CFLViewProxy::RunSepiaMonochromeDialog, Dialog::kSepiaMonochrome},
        {&CFLViewProxy::RunCropDialog, Dialog::kCrop},
        {&CFLViewProxy::RunBrightnessContrastDialog, Dialog::kBrightnessContrast},
    };
    for (const auto& row : launchers) {
        launcher.runs.clear();
        launcher.applied = true;
        EXPECT_TRUE((proxy_.get()->*row.slot)(targets, &command));
        launcher.applied = false;
        EXPECT_FALSE((proxy_.get()->*row.slot)(targets, &command));
        EXPECT_EQ(launcher.runs, (std::vector<Dialog>{row.dialog, row.dialog}));
        EXPECT_EQ(launcher.lastTargets, targets);

        // The launcher would now answer true, so the false results below must come from the
        // proxy's own checks. The run count staying at 2 confirms that no dialog was started.
        launcher.applied = true;
        EXPECT_FALSE((proxy_.get()->*row.slot)({}, &command)) << "no targets";
        EXPECT_FALSE((proxy_.get()->*row.slot)(targets, nullptr)) << "no command";
        EXPECT_EQ(launcher.runs.size(), 2u);
    }
}

TEST_F(ViewServicesTest, TextPropertiesGoToTheWindowsCommand)
{
    EXPECT_TRUE(proxy_->ShowTextProperties());
    EXPECT_EQ(window_.propertyTextRequests, 1);
}

// A progress window that writes down what it was told.
struct RecordingSink : platform::ProgressSink {
    // Every call goes into one list as text, so a single comparison checks the values and their
    // order together.
    void SetRange(int range) override { calls.push_back("range " + std::to_string(range)); }
    void SetPosition(int position) override { calls.push_back("position " + std::to_string(position)); }
    void SetText(const std::string& text) override { calls.push_back("text " + text); }
    void Pump() override { calls.push_back("pump"); }
    std::vector<std::string> calls;
};

TEST(ProgressMessages, ReachTheWindowAndNothingWithoutOne)
{
    RecordingSink sink;
    SendProgressRange(&sink, 120000);
    // A range of zero is not passed on, which is why the expected list has no entry for it.
    SendProgressRange(&sink, 0);
    SendProgressPosition(&sink, 70000);
    SendProgressPump(&sink);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"range 120000", "position 70000", "pump"}))
        << "no 16-bit message cuts a large count short";
    // Without a window these calls must simply return; there is nothing to compare afterwards.
    SendProgressRange(nullptr, 5);
    SendProgressPosition(nullptr, 5);
    SendProgressPump(nullptr);
}

// Three items are placed and two selected: a photo frame without a photo and the caption linked to
// it. The text left unselected must not be counted.
TEST_F(ViewServicesTest, TheSelectionOfTheCurrentPageIsCountedByKind)
{
    auto photo = std::make_unique<TestTracker>(0, 0, 100, 100, kTrackerPhotoFrame);
    TestTracker* selectedPhoto = Place(std::move(photo));
    TestTracker* caption = Place(std::make_unique<TestTracker>(0, 100, 100, 200));
    caption->SetItem(std::make_unique<CFLItemText>());
    Place(std::make_unique<TestTracker>(0, 0, 50, 50))->SetItem(std::make_unique<CFLItemText>());
    // The link is set on the photo frame alone, and the pair adds one to the linked count.
    selectedPhoto->linked = caption;
    selectedPhoto->Select(true);
    caption->Select(true);

    SelectionCounts counts;
    EXPECT_EQ(proxy_->CountSelectedItems(&counts), 1);
    EXPECT_EQ(counts.total, 2);
    EXPECT_EQ(counts.emptyPhotoFrames, 1) << "a photo frame without photo";
    EXPECT_EQ(counts.texts, 1) << "only the selected text";
    EXPECT_EQ(counts.linked, 1);
    // The counts are optional: with a null output the call still succeeds.
    EXPECT_EQ(proxy_->CountSelectedItems(nullptr), 1);

    ViewProxySetup windowless = ScreenSetup();
    windowless.viewWindow = nullptr;
    CFLViewProxy noWindow(windowless);
    noWindow.SetPageSource(controller_);
    // A leftover value that must be gone afterwards. Without a window the answer is 0 and the
    // counts are reset, even though the proxy has a page source with a selection.
    counts.total = 9;
    EXPECT_EQ(noWindow.CountSelectedItems(&counts), 0);
    EXPECT_EQ(counts, SelectionCounts{});
    noWindow.SetPageSource(nullptr);
}

}  // namespace
