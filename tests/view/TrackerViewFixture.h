#pragma once

#include "model/handles/CFLAbstractHandle.h"
#include "view/proxy/CFLViewProxy.h"

#include "../model/ModelFixture.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

// Page geometry as the failure messages show it.
inline void PrintTo(const FlRect& r, std::ostream* out)
{
    *out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

inline void PrintTo(const FlPoint& p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }

inline FlRect RectOf(const CFLAbstractTracker& tracker)
{
    FlRect r;
    tracker.GetRect(&r);
    return r;
}

inline float AngleOf(const CFLAbstractTracker& tracker)
{
    float angle = -1;
    tracker.GetAngle(&angle);
    return angle;
}

// The boxes of a tracker's handles by kind.
inline std::map<int, FlRect> HandleBoxes(const CFLAbstractTracker& tracker)
{
    CFLAbstractTracker::HandleMap handles;
    tracker.CopyHandlesTo(&handles);
    std::map<int, FlRect> boxes;
    for (const auto& [kind, handle] : handles)
        handle->GetRect(&boxes[kind]);
    return boxes;
}

// The view's adapter with a chosen rotate-handle offset, recording what the
// trackers ask it to draw.
class RecordingViewProxy : public CFLViewProxy {
public:
    RecordingViewProxy() : CFLViewProxy(ViewProxySetup{}) {}

    bool GetRotateHandleOffset(FlSize* out) const override
    {
        *out = rotateOffset;
        return true;
    }
    int DrawRectOutline(gfx::Dc*, const CFLAbstractTracker* tracker, int flag) override
    {
        rectOutlines.push_back({tracker, flag});
        return 1;
    }
    int DrawFrameOutline(gfx::Dc*, const CFLAbstractTracker* tracker) override
    {
        frameOutlines.push_back(tracker);
        return 1;
    }
    int DrawTextFrameOutline(gfx::Dc*, const CFLTrackerTextFrame* frame, int flag) override
    {
        textFrameOutlines.push_back({frame, flag});
        return 1;
    }
    void RedrawAreas(gfx::Dc*, std::vector<RedrawArea> areas) override
    {
        redrawn.insert(redrawn.end(), areas.begin(), areas.end());
    }
    // The visible rectangle while `visible` says the view can tell it.
    bool GetVisibleRect(FlRect* out) const override
    {
        if (visible)
            *out = visibleRect;
        return visible;
    }
    int DrawPhotoFrame(gfx::Dc*, CFLItemPhoto* photo, CFLTrackerPhotoFrame* frame) override
    {
        photoFrames.push_back({photo, frame});
        return photoFrameAnswer;
    }
    // Pictures and shadow pictures are noted, not drawn.
    int DrawImage(gfx::Dc*, CFLItemImage* item) override
    {
        images.push_back(item);
        return 1;
    }
    int DrawShadowImage(gfx::Dc*, CFLItemShadowImage* item) override
    {
        shadowImages.push_back(item);
        return 1;
    }
    void DrawRotateHandle(gfx::Dc*, const CFLAbstractHandle* handle) override
    {
        rotateHandles.push_back(handle);
    }
    // Every photo's file, of whatever path kind, is `imagePath`; -20 while
    // it is empty. The path kinds asked for are noted.
    int GetItemImagePath(const CFLAbstractTracker*, std::string* out, int pathKind, bool) override
    {
        imagePathKinds.push_back(pathKind);
        if (imagePath.empty())
            return -20;
        *out = imagePath;
        return 1;
    }

    struct Outline {
        const CFLAbstractTracker* tracker;
        int flag;
    };
    struct PhotoFrameCall {
        CFLItemPhoto* photo;
        CFLTrackerPhotoFrame* frame;
    };
    FlSize rotateOffset{0, 700};
    std::vector<Outline> rectOutlines;
    struct TextFrameOutline {
        const CFLTrackerTextFrame* frame;
        int flag;
    };
    std::vector<TextFrameOutline> textFrameOutlines;
    std::vector<RedrawArea> redrawn;
    bool visible = true;
    FlRect visibleRect{0, 0, 21000, 29700};
    std::vector<const CFLAbstractTracker*> frameOutlines;
    std::vector<PhotoFrameCall> photoFrames;
    std::vector<const CFLAbstractHandle*> rotateHandles;
    std::vector<CFLItemImage*> images;
    std::vector<CFLItemShadowImage*> shadowImages;
    int photoFrameAnswer = 1;
    std::string imagePath;
    std::vector<int> imagePathKinds;
};

// The one-page job with the recording adapter of the view.
using TrackerViewFixture = OnePageJobFixture<RecordingViewProxy>;
