/*
 * Checks what a clipboard keeps when a selection of trackers is copied and what it hands out when
 * that content is pasted. Copying numbers the page's items and passes the selection to the
 * clipboard, which keeps clones; pasting fills a list with further clones owned by the caller, so
 * the same content can be pasted again. The tests compare the types, rectangles and links of those
 * clones with the originals still on the page. The clipboard carries a paste count from call to
 * call that decides how far clones are shifted, so the order of copies, pastes and offset settings
 * within a test matters.
 */
#include "model/CFLClipboard.h"

#include "ClipboardFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Pasted = std::vector<std::unique_ptr<CFLAbstractTracker>>;

// Two clipboards exist in these tests: the one the session gave the controller, and this private
// one, which the helpers below use directly. A copy made through controller_ therefore does not
// show up in clipboard_.
class ClipboardTest : public ClipboardFixture {
protected:
    void SetUp() override
    {
        ClipboardFixture::SetUp();
        owned_ = std::make_unique<CFLClipboard>();
        clipboard_ = owned_.get();
    }
    // The clipboard goes before the controller, as in the session.
    void TearDown() override
    {
        owned_.reset();
        ClipboardFixture::TearDown();
    }

    // The controller's view adapter, through which text is pasted.
    CFLAbstractViewProxy* View() const { return controller_->GetViewProxy(); }

    // Copies as the controller does: the page numbers its trackers first.
    bool Copy(const ItemArray& selection)
    {
        page_->NumberItems();
        return clipboard_->SetItems(selection);
    }
    // Pastes once and gives the clones to the caller, whose vector frees them. The answer compared
    // with expected is a result, not a number of trackers: a frame with its caption gives two
    // trackers and still answers 1, while 0 goes with an empty list.
    Pasted PasteTrackers(int expected = 1)
    {
        Pasted out;
        EXPECT_EQ(clipboard_->GetPasteTrackers(&out, View()), expected);
        return out;
    }

    // This pointer owns the clipboard and clipboard_ merely points at it, so clipboard_ dangles
    // once a test resets owned_ early.
    std::unique_ptr<CFLClipboard> owned_;
    CFLClipboard* clipboard_ = nullptr;
};

// The clipboard is the session's, handed to the controller; a controller
// given none answers its clipboard operations as missing.
TEST_F(ClipboardTest, TheControllerWorksWithTheClipboardItWasGiven)
{
    PageTracker* shape = Shape({1000, 1000, 2000, 2000});
    Place({shape}, {shape});
    CFLClipboard* given = session_.Clipboard();
    ASSERT_NE(given, nullptr);
    EXPECT_FALSE(given->CanPaste(View()));
    ASSERT_EQ(controller_->Copy(), kCmdOk);
    EXPECT_TRUE(given->CanPaste(View()));
    EXPECT_FALSE(clipboard_->CanPaste(View())) << "another clipboard is untouched";

    // The fixture's controller is ended before another one is made, and that one is gone before
    // RestartController gives the fixture a controller again. Between the two calls the test works
    // through the local pointer alone.
    EndController();
    std::unique_ptr<CFLJobController> without = CFLJobController::Create(nullptr);
    ASSERT_NE(without, nullptr);
    bool hasLayoutFrame = false;
    EXPECT_EQ(without->Copy(), kCmdMissing);
    EXPECT_EQ(without->Paste(), kCmdMissing);
    EXPECT_EQ(without->ClearClipboard(), kCmdMissing);
    EXPECT_EQ(without->GetClipboardState(&hasLayoutFrame), kCmdMissing);
    EXPECT_FALSE(without->CanPaste());
    without.reset();
    RestartController();
}

TEST_F(ClipboardTest, AFreshClipboardHasNothingToPaste)
{
    EXPECT_FALSE(clipboard_->CanPaste(View()));
    EXPECT_FALSE(clipboard_->HasLayoutFrame());
    EXPECT_FALSE(clipboard_->IsPasteOffsetOn());
    EXPECT_EQ(clipboard_->GetPasteCount(), 1);
    EXPECT_TRUE(PasteTrackers(0).empty());
    // A paste that yields nothing does not advance the count.
    EXPECT_EQ(clipboard_->GetPasteCount(), 1);
}

TEST_F(ClipboardTest, AnEmptySelectionKeepsWhatWasCopied)
{
    auto* layoutFrame = new FakeLayoutFrame({0, 0, 21000, 29700});
    PageTracker* photo = Photo({1000, 1000, 3000, 3000});
    Place({layoutFrame, photo});
    ASSERT_TRUE(Copy({layoutFrame}));
    ASSERT_TRUE(clipboard_->HasLayoutFrame());

    // An empty selection is refused with false and the earlier content stays, so the layout frame
    // flag must stay too. Clearing before looking at the selection would lose the last copy.
    EXPECT_FALSE(Copy({}));
    EXPECT_TRUE(clipboard_->CanPaste(View()));
    EXPECT_TRUE(clipboard_->HasLayoutFrame()) << "the flag still describes what is stored";
    const Pasted pasted = PasteTrackers();
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(pasted[0]->GetItemKind(), kItemLayoutFrame);
}

TEST_F(ClipboardTest, ACaptionIsCopiedThroughItsPhotoFrame)
{
    PageTracker* frame = Photo({1000, 1000, 3000, 3000});
    PageTracker* caption = CaptionOf(frame);
    Place({frame, caption});
    const struct {
        const char* what;
        ItemArray selection;
    } rows[] = {
        {"the caption alone", {caption}},
        {"frame and caption", {frame, caption}},
        {"caption and frame", {caption, frame}},
        {"the frame alone", {frame}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(Copy(row.selection));
        // Copying switches the paste offset on, so it is switched off after the copy in each
        // round. Otherwise the pasted caption would be shifted away from the original it is
        // compared with.
        clipboard_->SetPasteOffset(false);
        const Pasted pasted = PasteTrackers();
        ASSERT_EQ(pasted.size(), 2u) << "one frame, one caption";
        EXPECT_EQ(pasted[0]->GetTypeCode(), kTrackerPhotoFrame);
        EXPECT_EQ(pasted[0]->GetLinkedTracker(), pasted[1].get());
        EXPECT_EQ(pasted[1]->GetLinkOwner(), pasted[0].get());
        EXPECT_EQ(RectOf(pasted[1].get()), RectOf(caption));
    }
}

TEST_F(ClipboardTest, ALayoutFrameBringsItsMembersAndTheirCaptionsUnmoved)
{
    auto* layoutFrame = new FakeLayoutFrame({0, 0, 21000, 29700});
    PageTracker* first = Photo({1000, 1000, 3000, 3000});
    PageTracker* caption = CaptionOf(first);
    PageTracker* second = Photo({5000, 1000, 7000, 3000});
    layoutFrame->AddMember(first);
    layoutFrame->AddMember(second);
    Place({first, caption, second, layoutFrame});

    ASSERT_TRUE(Copy({first, caption, second, layoutFrame}));
    EXPECT_TRUE(clipboard_->HasLayoutFrame());
    // The offset is on here, so it is the layout frame in the content that keeps the clones in
    // place, not the setting. An ordinary photo frame pasted in this state would move by 500.
    EXPECT_TRUE(clipboard_->IsPasteOffsetOn());
    const Pasted pasted = PasteTrackers();
    ASSERT_EQ(pasted.size(), 4u) << "the members come only with their frame";
    // Back in drawing order, and none of them moved by the paste offset.
    const std::vector<PageTracker*> originals {first, caption, second, layoutFrame};
    for (std::size_t i = 0; i < originals.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pasted[i]->GetTypeCode(), originals[i]->GetTypeCode());
        EXPECT_EQ(RectOf(pasted[i].get()), RectOf(originals[i]));
    }
    // The links must lead to the clones in the same list. A clone still pointing at the original
    // frame on the page would pass the rectangle checks above and fail here.
    EXPECT_EQ(pasted[0]->GetLayoutFrame(), pasted[3].get());
    EXPECT_EQ(pasted[2]->GetLayoutFrame(), pasted[3].get());
    EXPECT_EQ(pasted[0]->GetLinkedTracker(), pasted[1].get());
}

TEST_F(ClipboardTest, PastesInARowLandFurtherAlongWithTheCaptionUnderItsFrame)
{
    PageTracker* frame = Photo({1000, 1000, 3000, 3000});
    PageTracker* caption = CaptionOf(frame);
    Place({frame, caption});
    ASSERT_TRUE(Copy({frame}));

    // The shift is the paste count times 500. The count starts at 1 and grows with each shifted
    // paste, so the first lands at 500, the second at 1000, and the count is then 3.
    for (const int offset : {500, 1000}) {
        SCOPED_TRACE(offset);
        const Pasted pasted = PasteTrackers();
        ASSERT_EQ(pasted.size(), 2u);
        EXPECT_EQ(RectOf(pasted[0].get()), Moved(RectOf(frame), offset));
        EXPECT_EQ(RectOf(pasted[1].get()), Moved(RectOf(caption), offset)) << "moved once, with its frame";
    }
    EXPECT_EQ(clipboard_->GetPasteCount(), 3);

    // Setting the offset puts the count back to 1, except while the clipboard is locked. With the
    // offset off, a paste leaves the count alone.
    clipboard_->SetLocked(true);
    clipboard_->SetPasteOffset(false);
    EXPECT_EQ(clipboard_->GetPasteCount(), 3) << "locked";
    clipboard_->SetLocked(false);
    clipboard_->SetPasteOffset(false);
    EXPECT_EQ(clipboard_->GetPasteCount(), 1);
    EXPECT_EQ(RectOf(PasteTrackers()[0].get()), RectOf(frame)) << "the offset is off";
    EXPECT_EQ(clipboard_->GetPasteCount(), 1);

    clipboard_->SetPasteOffset(true);
    EXPECT_EQ(RectOf(PasteTrackers()[0].get()), Moved(RectOf(frame), 500));
    // The paste just made raised the count to 2. Copying replaces the content but not the count,
    // so the next shift is 2 * 500 = 1000.
    ASSERT_TRUE(Copy({frame}));
    EXPECT_EQ(RectOf(PasteTrackers()[0].get()), Moved(RectOf(frame), 1000))
        << "copying again keeps the count";
}

TEST_F(ClipboardTest, PastedClonesComeInTheDrawingOrderOfTheirOriginals)
{
    PageTracker* bottom = Shape({0, 0, 1000, 1000});
    PageTracker* middle = Text({0, 0, 2000, 1000});
    PageTracker* top = Photo({0, 0, 3000, 1000});
    Place({bottom, middle, top});
    // The selection is deliberately out of drawing order. The numbers given to the items before
    // copying put the clones back in order, and the right edges tell them apart: 1000, 2000 and
    // 3000, each plus the first offset of 500.
    ASSERT_TRUE(Copy({top, bottom, middle}));
    const Pasted pasted = PasteTrackers();
    ASSERT_EQ(pasted.size(), 3u);
    EXPECT_EQ(RectOf(pasted[0].get()).right, 1500);
    EXPECT_EQ(RectOf(pasted[1].get()).right, 2500);
    EXPECT_EQ(RectOf(pasted[2].get()).right, 3500);
}

TEST_F(ClipboardTest, TextOnTheSystemClipboardIsPastedOnlyWhileNothingIsStored)
{
    EXPECT_FALSE(clipboard_->CanPaste(View()));
    // With no stored trackers, the text offered by the view adapter makes a paste possible. The
    // new text frame is not a shifted clone, so the count stays at 1.
    view_.clipboardText = "Zomer 2009";
    EXPECT_TRUE(clipboard_->CanPaste(View()));
    Pasted pasted = PasteTrackers();
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(pasted[0]->GetItemKind(), kItemText);
    EXPECT_EQ(clipboard_->GetPasteCount(), 1);

    view_.makeTextFrame = nullptr;
    EXPECT_TRUE(PasteTrackers(0).empty()) << "the adapter made no frame";

    // The text is still set, but View() now gives no adapter to fetch it through, so there is
    // nothing to paste.
    controller_->SetViewProxy(nullptr);
    EXPECT_FALSE(clipboard_->CanPaste(View()));
    EXPECT_TRUE(PasteTrackers(0).empty());
}

TEST_F(ClipboardTest, ClearFreesEveryCloneWithWhatItBrought)
{
    auto* layoutFrame = new FakeLayoutFrame({0, 0, 21000, 29700});
    PageTracker* member = Photo({1000, 1000, 3000, 3000});
    PageTracker* memberCaption = CaptionOf(member);
    layoutFrame->AddMember(member);
    PageTracker* frame = Photo({5000, 5000, 7000, 7000});
    PageTracker* caption = CaptionOf(frame);
    PageTracker* group = MakeGroup({Shape({0, 0, 100, 100}), Shape({200, 0, 300, 100})});
    Place({member, memberCaption, layoutFrame, frame, caption, group});
    const int onPage = PageTracker::live;

    // Three selected trackers bring in all eight made here: the layout frame with its member and
    // that member's caption, the frame with its caption, and the group with its two shapes. The
    // live count therefore goes from 8 to 16, falls to 10 when the frame and caption replace them,
    // and returns to 8 after Clear.
    ASSERT_TRUE(Copy({layoutFrame, frame, group}));
    EXPECT_EQ(PageTracker::live, 2 * onPage);
    ASSERT_TRUE(Copy({frame}));
    EXPECT_EQ(PageTracker::live, onPage + 2) << "the previous content is freed";
    EXPECT_TRUE(clipboard_->Clear());
    EXPECT_EQ(PageTracker::live, onPage);
    EXPECT_FALSE(clipboard_->CanPaste(View()));

    ASSERT_TRUE(Copy({layoutFrame, frame, group}));
    // The clipboard is full again at this point, so its destructor has clones to free. clipboard_
    // must not be used afterwards; the reset in TearDown then finds an empty pointer.
    owned_.reset();
    EXPECT_EQ(PageTracker::live, onPage) << "destroying the clipboard empties it";
}

TEST_F(ClipboardTest, ATrackerThatCannotBeClonedIsLeftOut)
{
    // Its Clone answers null, which the copy has to skip without failing: the selection is still
    // accepted and the shape beside it is stored.
    struct Uncloneable : PageTracker {
        Uncloneable() : PageTracker({0, 0, 100, 100}) {}
        std::unique_ptr<CFLAbstractTracker> Clone(int) const override { return nullptr; }
    };
    auto* uncloneable = new Uncloneable;
    PageTracker* shape = Shape({0, 0, 1000, 1000});
    Place({uncloneable, shape});
    ASSERT_TRUE(Copy({uncloneable, shape}));
    EXPECT_EQ(PasteTrackers().size(), 1u);
}

}  // namespace
