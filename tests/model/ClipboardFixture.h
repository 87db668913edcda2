#pragma once

#include "model/CFLClipboard.h"
#include "model/items/CFLItemFigure.h"
#include "model/items/CFLItemPhoto.h"
#include "model/items/CFLItemText.h"

#include "PageFakes.h"
#include "TrackerFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The one-page job with the view adapter and the page's services. Every
// tracker is counted: once the controller, and with it the clipboard, is
// gone, none may be left (the sanitizers see any freed twice).
class ClipboardFixture : public TrackerFixture {
protected:
    void SetUp() override
    {
        PageTracker::live = 0;
        TrackerFixture::SetUp();
        UseView();
        page_ = controller_->GetCurrentPage();
        view_.makeTextFrame = [] {
            auto text = std::make_unique<PageTracker>(FlRect {100, 100, 4000, 600}, kTrackerTextFrame);
            text->SetItem(std::make_unique<CFLItemText>());
            return text;
        };
    }
    void TearDown() override
    {
        TrackerFixture::TearDown();
        EXPECT_EQ(PageTracker::live, 0) << "a tracker was lost";
    }

    static PageTracker* Photo(FlRect r)
    {
        auto* frame = new PageTracker(r, kTrackerPhotoFrame);
        frame->SetItem(std::make_unique<CFLItemPhoto>(nullptr, "/photos/a.jpg"));
        return frame;
    }
    static PageTracker* Shape(FlRect r)
    {
        auto* shape = new PageTracker(r);
        shape->SetItem(std::make_unique<CFLItemFigure>(kItemRectangle));
        return shape;
    }
    static PageTracker* Text(FlRect r)
    {
        auto* text = new PageTracker(r, kTrackerTextFrame);
        text->SetItem(std::make_unique<CFLItemText>());
        return text;
    }
    // A caption 1500 units high under the frame, linked to it.
    static PageTracker* CaptionOf(PageTracker* frame)
    {
        const FlRect r = RectOf(frame);
        PageTracker* caption = Text({r.left, r.bottom, r.right, r.bottom + 1500});
        frame->LinkCaption(caption);
        return caption;
    }
    static FlRect RectOf(const CFLAbstractTracker* tracker)
    {
        FlRect r;
        EXPECT_TRUE(tracker->GetRect(&r));
        return r;
    }
    static FlRect Moved(FlRect r, int by) { return {r.left + by, r.top + by, r.right + by, r.bottom + by}; }

    // The page takes the trackers over as its current array; those listed
    // in `selected` are selected.
    void Place(const ItemArray& trackers, const ItemArray& selected = {})
    {
        for (CFLAbstractTracker* tracker : selected)
            tracker->Select(true);
        page_->AddItemArray(std::make_unique<ItemArray>(trackers));
    }
    ItemArray Current() const
    {
        ItemArray* current = nullptr;
        EXPECT_EQ(page_->GetCurrentItemArray(&current), 1);
        return current ? *current : ItemArray();
    }
    // Uses counted minus uses released, of photos.
    int NetPhotoUses() const
    {
        int net = 0;
        for (const FakeViewProxy::ImageUse& use : view_.photoUses)
            net += use.add ? 1 : -1;
        return net;
    }
    int HistorySize() const { return controller_->GetUndoCount() + controller_->GetRedoCount(); }

    FakePageServices services_;
    CFLPage* page_ = nullptr;
};
