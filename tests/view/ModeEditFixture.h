#pragma once

#include "model/CFLJobController.h"
#include "model/items/CFLItemFigure.h"
#include "model/items/CFLItemGroup.h"
#include "model/items/CFLItemLine.h"
#include "model/items/CFLItemText.h"
#include "model/items/ItemKind.h"
#include "model/modes/CFLModeFactory.h"
#include "model/trackers/SelectionCounts.h"
#include "model/trackers/TrackerCounts.h"
#include "view/modes/CFLModeEdit.h"
#include "view/trackers/CFLTrackerFigure.h"
#include "view/trackers/CFLTrackerGroup.h"
#include "view/trackers/CFLTrackerGuide.h"
#include "view/trackers/CFLTrackerLine.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"
#include "view/trackers/CFLTrackerTextFrame.h"

#include "TrackerViewFixture.h"
#include "../model/TrackerFixture.h"
#include "support/TestJobSession.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The edit mode with its crop request noted: cropping and cutting out are
// not the selection's business.
class NotingModeEdit : public CFLModeEdit {
public:
    using CFLModeEdit::CFLModeEdit;
    int RetouchCropCut() override
    {
        ++cropRequests;
        return 1;
    }
    int cropRequests = 0;
};

// Makes the noting edit mode for id 1 and no other mode, installed while it
// lives.
class NotingModeFactory : public CFLModeFactory {
public:
    NotingModeFactory() { previous_ = Install(this); }
    ~NotingModeFactory() override { Install(previous_); }

    std::unique_ptr<CFLAbstractMode> CreateMode(int modeId, CFLJobController* controller) override
    {
        if (modeId != kModeEdit)
            return nullptr;
        auto mode = std::make_unique<NotingModeEdit>(controller);
        last = mode.get();
        return mode;
    }
    NotingModeEdit* last = nullptr;

private:
    CFLModeFactory* previous_ = nullptr;
};

// The fake adapter that counts the page's real selection, as the view does.
class SelectionCountingProxy : public FakeViewProxy {
public:
    int CountSelectedItems(SelectionCounts* out) override
    {
        ItemArray selected;
        CFLJobController::GetInstance()->GetSelectedItems(&selected);
        return ::CountSelectedItems(&selected, out);
    }
};

// The A4 page with named real trackers on it, the controller in the edit
// mode and a view adapter that notes what it is asked to repaint:
//   C  a rectangle figure (2000, 2000)-(8000, 8000), at the back
//   B  an empty photo frame (3000, 3000)-(9000, 9000)
//   A  a text frame (4000, 4000)-(10000, 10000)
//   L  a line from (2000, 15000) to (8000, 18000)
//   Grp a group of one figure (11000, 2000)-(14000, 5000)
//   G  a horizontal guide at y 12000, in front
class ModeEditFixture : public OnePageJobFixture<SelectionCountingProxy> {
protected:
    void SetUp() override
    {
        OnePageJobFixture::SetUp();
        UseView();
        Add("C", Figure({2000, 2000, 8000, 8000}));
        Add("B", std::make_unique<CFLTrackerPhotoFrame>(3000, 3000, 9000, 9000));
        auto text = std::make_unique<CFLTrackerTextFrame>(4000, 4000, 10000, 10000);
        text->SetItem(std::make_unique<CFLItemText>());
        std::unique_ptr<CFLString> string = std::make_unique<CFLString>("Hallo");
        text->SetText(string);
        Add("A", std::move(text));
        auto line = std::make_unique<CFLTrackerLine>(2000, 15000, 8000, 18000);
        line->SetItem(std::make_unique<CFLItemLine>());
        Add("L", std::move(line));
        auto group = std::make_unique<CFLTrackerGroup>(11000, 2000, 14000, 5000);
        auto item = std::make_unique<CFLItemGroup>();
        std::vector<std::unique_ptr<CFLAbstractTracker>> members;
        members.push_back(Figure({11000, 2000, 14000, 5000}));
        item->AdoptChildren(std::move(members));
        group->SetItem(std::move(item));
        Add("Grp", std::move(group));
        Add("G", std::make_unique<CFLTrackerGuide>(12000, kGuideHorizontal, fltest::LivingTrackerContext()));
        StartEditMode();
    }

    // A fresh edit mode, nothing selected.
    void StartEditMode()
    {
        controller_->SetMode(kModeText);
        ASSERT_EQ(controller_->SetMode(kModeEdit), 1);
        mode_ = factory_.last;
        ASSERT_NE(mode_, nullptr);
    }

    static std::unique_ptr<CFLTrackerFigure> Figure(const FlRect& r)
    {
        auto figure = std::make_unique<CFLTrackerFigure>(r.left, r.top, r.right, r.bottom);
        figure->SetItem(std::make_unique<CFLItemFigure>(kItemRectangle));
        return figure;
    }

    // Puts the tracker on the page, in its context; the fixture keeps it.
    void Add(const std::string& name, std::unique_ptr<CFLAbstractTracker> tracker)
    {
        named_[name] = tracker.get();
        ItemArray* array = nullptr;
        ASSERT_EQ(controller_->GetCurrentItemArray(&array), 1);
        tracker->SetContext(Context());
        array->push_back(tracker.get());
        owned_.push_back(std::move(tracker));
    }

    CFLAbstractTracker* T(const std::string& name) { return named_.at(name); }

    // The names of the selected trackers, back to front.
    std::vector<std::string> Selected() const
    {
        ItemArray selected;
        controller_->GetSelectedItems(&selected);
        std::vector<std::string> names;
        for (CFLAbstractTracker* tracker : selected)
            names.push_back(NameOf(tracker));
        return names;
    }
    // The names of the trackers that carry the primary flag.
    std::vector<std::string> Flagged() const
    {
        std::vector<std::string> names;
        for (const auto& tracker : owned_) {
            if (tracker->IsPrimary())
                names.push_back(NameOf(tracker.get()));
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string NameOf(const CFLAbstractTracker* tracker) const
    {
        for (const auto& [name, named] : named_) {
            if (named == tracker)
                return name;
        }
        return tracker ? "?" : "";
    }

    // The centre of one of the tracker's handles.
    FlPoint HandleCentre(const std::string& name, int kind)
    {
        const FlRect box = HandleBoxes(*T(name)).at(kind);
        return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    }

    NotingModeFactory factory_;
    NotingModeEdit* mode_ = nullptr;
    std::map<std::string, CFLAbstractTracker*> named_;
    std::vector<std::unique_ptr<CFLAbstractTracker>> owned_;
};
