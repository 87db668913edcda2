/*
 * Drives a mode's text editor from opening to closing against a fake view. BeginTextEdit loads a
 * frame's text, or an empty one for a new frame, into the view's editor fields; the tests change
 * those fields as a user would, and EndTextEdit reads them back, changes the page and records a
 * step when something changed. CommitTextEdit, called directly in the last test, takes the text,
 * flag and rectangle as arguments. The fixture sets up controller and view before it makes the
 * mode, and PageTexts reads the outcome from the current page.
 */
#include "model/modes/CFLAbstractMode.h"

#include "common/CFLString.h"
#include "model/items/CFLItemText.h"

#include "FakeMode.h"
#include "PageFakes.h"
#include "TrackerFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A text frame that may be a photo frame's caption.
class TextTracker : public PageTracker {
public:
    TextTracker(const FlRect& r, const char* text)
        : PageTracker(r, kTrackerTextFrame)
    {
        SetItem(std::make_unique<CFLItemText>());
        auto string = std::make_unique<CFLString>(text);
        // The qualified call goes straight to the base class, so no override of SetText takes part
        // while the frame is being built.
        CFLAbstractTracker::SetText(string);
    }
    bool IsCaptionText() const override { return caption; }
    bool caption = false;
};

FlRect RectOf(const CFLAbstractTracker& tracker)
{
    FlRect r;
    tracker.GetRect(&r);
    return r;
}

class TextEditTest : public TrackerFixture {
protected:
    void SetUp() override
    {
        TrackerFixture::SetUp();
        UseView();
        mode_ = std::make_unique<FakeMode>(controller_, kModeEdit, nullptr);
    }

    // The texts of the current page's text frames, back to front.
    std::vector<std::string> PageTexts() const
    {
        ItemArray* array = nullptr;
        controller_->GetCurrentItemArray(&array);
        std::vector<std::string> texts;
        for (CFLAbstractTracker* tracker : *array) {
            CFLString* text = nullptr;
            std::string bytes;
            if (tracker->GetItemKind() == kItemText && tracker->GetText(&text) == kCmdOk && text
                && text->ToMultiByte(&bytes))
                texts.push_back(bytes);
        }
        return texts;
    }

    // The user types `text` into the open editor.
    void Type(const char* text)
    {
        view_.editorText = text;
        view_.editorModified = true;
    }

    FakePageServices services_;
    std::unique_ptr<FakeMode> mode_;
};

constexpr FlRect kFrameRect{1000, 1000, 5000, 3000};

// One pass through the editor: what is opened, what the user does and what must come back. Without
// a value, typed leaves the editor untouched, while an empty string clears it; the optional keeps
// the two apart. movedTo works the same way for the editor's rectangle.
struct TextEditRow {
    const char* what;
    enum Target { kNone, kFrame, kCaption, kRectangle } target;
    FlRect beginRect;
    std::optional<const char*> typed;
    std::optional<FlRect> movedTo;
    int beginAnswer;
    bool autoSize;
    int endAnswer;
    std::vector<std::string> textsAfter;
};

TEST_F(TextEditTest, ClosingTheEditorRecordsWhatWasTypedAsOneUndoableStep)
{
    // 750 is the narrowest new frame accepted: 749 ends in -20 and 750 in 1. A new frame opened
    // with no width (100 to 100) turns auto-size on, and closing it at that width gives -20 as
    // well. The rectangle row has no width either, but there a target is passed and auto-size
    // stays off.
    const TextEditRow rows[] = {
        {"a new frame narrower than 750", TextEditRow::kNone, {0, 0, 749, 1500}, "Tekst", {}, 1, false, -20, {}},
        {"a new frame 750 wide", TextEditRow::kNone, {0, 0, 750, 1500}, "Tekst", {}, 1, false, 1, {"Tekst"}},
        {"a new frame that grows with its text", TextEditRow::kNone, {100, 100, 100, 1600}, "Tekst", {}, 1, true,
         -20, {}},
        {"nothing typed into a new frame", TextEditRow::kNone, {0, 0, 2000, 1500}, {}, {}, 1, false, 1, {}},
        {"a frame left as it was", TextEditRow::kFrame, {}, {}, {}, 1, true, -29, {"Hallo"}},
        {"a frame whose editor moved", TextEditRow::kFrame, {}, {}, FlRect{2000, 1000, 6000, 3000}, 1, true, 1,
         {"Hallo"}},
        {"a frame's text changed", TextEditRow::kFrame, {}, "Dag", {}, 1, true, 1, {"Dag"}},
        {"a frame's text emptied", TextEditRow::kFrame, {}, "", {}, 1, true, 1, {}},
        {"a caption", TextEditRow::kCaption, {}, {}, {}, -37, false, 1, {"Hallo"}},
        {"a rectangle stands for no frame", TextEditRow::kRectangle, {0, 0, 0, 1500}, "Tekst", {}, 1, false, -20,
         {}},
    };
    for (const TextEditRow& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(controller_->SelectPage(0));
        ItemArray* array = nullptr;
        ASSERT_EQ(controller_->GetCurrentItemArray(&array), 1);
        array->clear();
        TextTracker frame(kFrameRect, "Hallo");
        frame.SetAutoSize(true);
        frame.caption = row.target == TextEditRow::kCaption;
        PageTracker rectangle(kFrameRect);
        CFLAbstractTracker* target = nullptr;
        if (row.target == TextEditRow::kFrame || row.target == TextEditRow::kCaption) {
            PlaceOnPage({&frame});
            target = &frame;
        } else if (row.target == TextEditRow::kRectangle) {
            target = &rectangle;
        }
        const std::vector<std::string> textsBefore = PageTexts();
        // Starts as the opposite of the expected flag, so BeginTextEdit must write it for the
        // check below to pass.
        view_.editorAutoSize = !row.autoSize;

        EXPECT_EQ(mode_->BeginTextEdit(target, row.beginRect), row.beginAnswer);
        EXPECT_EQ(view_.editorVisible, row.beginAnswer == 1);
        if (row.beginAnswer == 1) {
            EXPECT_EQ(view_.editorAutoSize, row.autoSize);
            EXPECT_EQ(view_.editorRect, target == &frame ? kFrameRect : row.beginRect);
            EXPECT_EQ(view_.editorText, target == &frame ? "Hallo" : "");
        }
        if (row.typed)
            Type(*row.typed);
        if (row.movedTo)
            view_.editorRect = *row.movedTo;

        EXPECT_EQ(mode_->EndTextEdit(), row.endAnswer);
        EXPECT_FALSE(view_.editorVisible);
        EXPECT_EQ(view_.editorText, "") << "the closed editor keeps no text";
        EXPECT_EQ(PageTexts(), row.textsAfter);
        // A step belongs in the history when the page's texts differ or a move was accepted; a
        // caption, an untouched frame or a refused new frame must leave the undo count at 0.
        const bool recorded = PageTexts() != textsBefore || (row.movedTo && row.endAnswer == 1);
        EXPECT_EQ(controller_->GetUndoCount(), recorded ? 1 : 0);
        if (row.movedTo && row.endAnswer == 1) {
            EXPECT_EQ(RectOf(frame), *row.movedTo);
        }
        if (recorded) {
            EXPECT_EQ(controller_->Undo(), 1);
            EXPECT_EQ(PageTexts(), textsBefore) << "undo gives the page back";
            EXPECT_EQ(RectOf(frame), kFrameRect);
        }
        EXPECT_EQ(mode_->EndTextEdit(), 1) << "a closed editor has nothing more to give";
        // The page lets go of what the history made before the next row.
        ASSERT_TRUE(controller_->DiscardHistory());
        // The array holds bare pointers, and the frame it may name is a local that ends with this
        // pass.
        array->clear();
    }
}

TEST_F(TextEditTest, ANewFrameTakesTheEditorsRectangleAndAutoSizeFlag)
{
    EXPECT_EQ(mode_->BeginTextEdit(nullptr, {500, 600, 3500, 2100}), 1);
    Type("Eerste regel\nTweede");
    // Set after opening, so the new frame can only have it from the editor's state at closing; a
    // start 3000 wide would leave the flag off.
    view_.editorAutoSize = true;
    EXPECT_EQ(mode_->EndTextEdit(), 1);

    ItemArray* array = nullptr;
    ASSERT_EQ(controller_->GetCurrentItemArray(&array), 1);
    ASSERT_EQ(array->size(), 1u);
    EXPECT_EQ(RectOf(*array->front()), (FlRect{500, 600, 3500, 2100}));
    EXPECT_TRUE(array->front()->IsAutoSize());
    EXPECT_EQ(PageTexts(), std::vector<std::string>{"Eerste regel\nTweede"});
}

TEST_F(TextEditTest, AChangeTheHistoryCannotTakeIsTakenBack)
{
    TextTracker frame(kFrameRect, "Hallo");
    ASSERT_EQ(mode_->BeginTextEdit(&frame, {}), 1);
    Type("Dag");
    // Text and rectangle both change, so there are two things to take back. The frame was never
    // placed on the page, so it is still valid after CloseJob, which comes only once the editor is
    // open.
    view_.editorRect = {0, 0, 9000, 9000};
    ASSERT_TRUE(controller_->CloseJob());

    EXPECT_EQ(mode_->EndTextEdit(), kCmdNotRecorded) << "without a job nothing records it";
    CFLString* text = nullptr;
    ASSERT_EQ(frame.GetText(&text), 1);
    EXPECT_EQ(text->Text(), u"Hallo") << "a change nobody can undo does not stay";
    EXPECT_EQ(RectOf(frame), kFrameRect);
}

TEST_F(TextEditTest, AnEditorThatCannotBeReadRecordsNothing)
{
    TextTracker frame(kFrameRect, "Hallo");
    PlaceOnPage({&frame});
    ASSERT_EQ(mode_->BeginTextEdit(&frame, {}), 1);
    Type("Dag");
    // The read's own error code has to come back unchanged, with the frame's text as it was and
    // nothing in the history.
    view_.textReadFailure = kCmdOutOfMemory;
    EXPECT_EQ(mode_->EndTextEdit(), kCmdOutOfMemory);
    EXPECT_EQ(controller_->GetUndoCount(), 0);
    EXPECT_EQ(PageTexts(), std::vector<std::string>{"Hallo"});
}

TEST_F(TextEditTest, WithoutViewAdapterTheEditorIsNeitherOpenedNorRead)
{
    controller_->SetViewProxy(nullptr);
    TextTracker frame(kFrameRect, "Hallo");
    EXPECT_EQ(mode_->BeginTextEdit(&frame, {}), kCmdMissing);
    EXPECT_EQ(mode_->EndTextEdit(), kCmdMissing);
    EXPECT_EQ(mode_->CommitTextEdit("Dag", false, kFrameRect), kCmdMissing);
    UseView();
    // With the view back in place, the missing text alone is the reason for kCmdMissing.
    EXPECT_EQ(mode_->CommitTextEdit(nullptr, false, kFrameRect), kCmdMissing);
    EXPECT_FALSE(view_.editorVisible);
}

}  // namespace
