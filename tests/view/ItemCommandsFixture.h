#pragma once

#include "model/CFLJobController.h"
#include "model/CFLPageEditServices.h"
#include "model/CmdResult.h"
#include "model/commands/CFLAbstractCommand.h"
#include "model/commands/CFLCmdAddItem.h"
#include "model/items/CFLItemFigure.h"
#include "model/items/CFLItemGuide.h"
#include "model/items/CFLItemLayoutframe.h"
#include "model/items/CFLItemLine.h"
#include "model/items/CFLItemPhoto.h"
#include "model/items/CFLItemText.h"
#include "model/items/ItemKind.h"
#include "view/window/ViewPageEditServices.h"
#include "view/trackers/CFLTrackerFigure.h"
#include "view/trackers/CFLTrackerGuide.h"
#include "view/trackers/CFLTrackerLayoutFrame.h"
#include "view/trackers/CFLTrackerLine.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"
#include "view/trackers/CFLTrackerTextFrame.h"

#include "TrackerViewFixture.h"
#include "support/TestJobSession.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

// The recording adapter that also keeps the photo database's use count of
// each photo item; the use that `throwOnRelease` counts down to zero throws
// std::bad_alloc instead of being released. As the program's adapter, it
// names no file for a frame without item, and turns photos to their frames
// when `autoRotate` is set.
class CountingViewProxy : public RecordingViewProxy {
public:
    int GetItemImagePath(const CFLAbstractTracker* tracker, std::string* out, int pathKind, bool fullPath) override
    {
        CFLAbstractItem* item = nullptr;
        if (!tracker || !tracker->GetItem(&item) || !item)
            return kCmdMissing;
        return RecordingViewProxy::GetItemImagePath(tracker, out, pathKind, fullPath);
    }
    bool IsAutoRotateEnabled() const override { return autoRotate; }
    bool ShowTextProperties() override
    {
        ++textPaletteRequests;
        return true;
    }
    bool RunBrightnessContrastDialog(std::vector<CFLAbstractTracker*> targets, CFLCmdRetouch*) override
    {
        return RunDialog("RunBrightnessContrastDialog", targets);
    }
    bool RunCropDialog(std::vector<CFLAbstractTracker*> targets, CFLCmdRetouch*) override
    {
        return RunDialog("RunCropDialog", targets);
    }
    bool RunSepiaMonochromeDialog(std::vector<CFLAbstractTracker*> targets, CFLCmdRetouch*) override
    {
        return RunDialog("RunSepiaMonochromeDialog", targets);
    }
    bool RunSoftEdgeDialog(std::vector<CFLAbstractTracker*> targets, CFLCmdRetouch*) override
    {
        return RunDialog("RunSoftEdgeDialog", targets);
    }
    bool RunTranslateColorDialog(std::vector<CFLAbstractTracker*> targets, CFLCmdRetouch*) override
    {
        return RunDialog("RunTranslateColorDialog", targets);
    }
    // Acts as the retouch dialog: changes the targets and answers whether
    // the user applied; the dialog's name is noted.
    bool RunDialog(const std::string& name, const std::vector<CFLAbstractTracker*>& targets)
    {
        dialogsRun.push_back(name);
        dialogTargets = targets;
        return dialog ? dialog(targets) : false;
    }
    bool autoRotate = false;
    int textPaletteRequests = 0;
    std::function<bool(const std::vector<CFLAbstractTracker*>&)> dialog;
    std::vector<std::string> dialogsRun;
    std::vector<CFLAbstractTracker*> dialogTargets;

    int ChangeImageUse(const CFLItemPhoto* item, bool add) override
    {
        if (!add && throwOnRelease > 0 && --throwOnRelease == 0)
            throw std::bad_alloc();
        uses[item] += add ? 1 : -1;
        return 1;
    }
    std::map<const CFLItemPhoto*, int> uses;
    int throwOnRelease = 0;
};

// A job page edited through the controller's history with real trackers and
// the view's page services. Trackers come onto the page by recorded adds, so
// the page and the history own them as in the program.
class ItemCommandsFixture : public OnePageJobFixture<CountingViewProxy> {
protected:
    using OwnedTrackers = std::vector<std::unique_ptr<CFLAbstractTracker>>;

    void SetUp() override
    {
        OnePageJobFixture::SetUp();
        UseView();
        CFLPageEditServices::Register(&services_);
    }

    void TearDown() override
    {
        OnePageJobFixture::TearDown();
        CFLPageEditServices::Register(nullptr);
    }

    // The builders give what they make the test controller's context, as
    // whoever makes a tracker gives it its page's.
    static std::unique_ptr<CFLAbstractTracker> NewRect(const FlRect& r)
    {
        auto figure = std::make_unique<CFLTrackerFigure>(r.left, r.top, r.right, r.bottom);
        figure->SetItem(std::make_unique<CFLItemFigure>(kItemRectangle));
        figure->SetContext(fltest::LivingTrackerContext());
        return figure;
    }
    static std::unique_ptr<CFLAbstractTracker> NewText(const FlRect& r)
    {
        auto frame = std::make_unique<CFLTrackerTextFrame>(r.left, r.top, r.right, r.bottom);
        frame->SetItem(std::make_unique<CFLItemText>(fltest::LivingTrackerContext()));
        frame->SetContext(fltest::LivingTrackerContext());
        return frame;
    }
    // A photo frame with a photo item, or an empty one.
    static std::unique_ptr<CFLAbstractTracker> NewPhoto(const FlRect& r, bool withPhoto = true)
    {
        auto frame = std::make_unique<CFLTrackerPhotoFrame>(r.left, r.top, r.right, r.bottom);
        frame->SetContext(fltest::LivingTrackerContext());
        if (withPhoto)
            frame->SetItem(std::make_unique<CFLItemPhoto>(nullptr, "photo-1"));
        return frame;
    }
    static std::unique_ptr<CFLAbstractTracker> NewLine(const FlPoint& start, const FlPoint& end)
    {
        auto line = std::make_unique<CFLTrackerLine>(start.x, start.y, end.x, end.y);
        line->SetItem(std::make_unique<CFLItemLine>());
        line->SetContext(fltest::LivingTrackerContext());
        return line;
    }
    // orientation 1 vertical, 2 horizontal.
    static std::unique_ptr<CFLAbstractTracker> NewGuide(int position, int orientation)
    {
        auto guide = std::make_unique<CFLTrackerGuide>(position, orientation, fltest::LivingTrackerContext());
        guide->SetItem(std::make_unique<CFLItemGuide>());
        return guide;
    }
    static std::unique_ptr<CFLTrackerLayoutFrame> NewLayoutFrame()
    {
        auto frame = std::make_unique<CFLTrackerLayoutFrame>(0, 0, kPageWidth, kPageHeight);
        frame->SetItem(std::make_unique<CFLItemLayoutframe>(nullptr, "frame.dnf"));
        frame->SetContext(fltest::LivingTrackerContext());
        return frame;
    }

    static OwnedTrackers Owned(std::unique_ptr<CFLAbstractTracker> tracker)
    {
        OwnedTrackers owned;
        owned.push_back(std::move(tracker));
        return owned;
    }

    // Runs the command for the open job's history and records it when it
    // ran; Execute's answer.
    int Run(std::unique_ptr<CFLAbstractCommand> command)
    {
        controller_->BindCommand(*command);
        const int result = command->Execute();
        if (result == kCmdOk) {
            EXPECT_EQ(controller_->AddCommand(command), kCmdOk);
        }
        return result;
    }

    // Adds the trackers as one recorded step; the trackers, in order.
    ItemArray Add(OwnedTrackers trackers)
    {
        ItemArray raw;
        for (const std::unique_ptr<CFLAbstractTracker>& tracker : trackers)
            raw.push_back(tracker.get());
        EXPECT_EQ(Run(std::make_unique<CFLCmdAddItem>(std::move(trackers), false)), kCmdOk);
        return raw;
    }
    CFLAbstractTracker* Add(std::unique_ptr<CFLAbstractTracker> tracker)
    {
        return Add(Owned(std::move(tracker))).front();
    }

    ItemArray Current() const
    {
        ItemArray* current = nullptr;
        controller_->GetCurrentItemArray(&current);
        return current ? *current : ItemArray();
    }

    static std::vector<CFLAbstractTracker*> Members(CFLTrackerLayoutFrame* frame)
    {
        const std::vector<CFLAbstractTracker*>* members = nullptr;
        frame->GetPhotoFrames(&members);
        return *members;
    }

    static CFLItemPhoto* PhotoOf(CFLAbstractTracker* tracker)
    {
        CFLAbstractItem* item = nullptr;
        tracker->GetItem(&item);
        return dynamic_cast<CFLItemPhoto*>(item);
    }

    ViewPageEditServices services_;
};
