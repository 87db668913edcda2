#pragma once

#include "model/items/CFLItemPhoto.h"
#include "view/CFLViewProxy.h"
#include "view/CFLViewServices.h"

#include <QRegion>

#include <string>

// The window and the screen adapter the page benchmarks build their
// renderings for.

inline std::string ThumbnailOf(const std::string& photo) { return photo + ".thumb.jpg"; }

// The window the adapter is built for; rendering never draws on it.
class BenchViewWindow : public CFLViewServices {
public:
    gfx::Dc* GetWindowDc() override { return nullptr; }
    void ReleaseWindowDc(gfx::Dc*) override {}
    void OnPrepareDC(gfx::Dc*) override {}
    QRegion GetUpdateRegion() const override { return {}; }
    void InvalidateWindow(bool) override {}
    void UpdateWindowNow() override {}
    int GetLogPixelsX() const override { return 96; }
    bool IsEscapeKeyDown() const override { return false; }
    void ScrollToPoint(const FlPoint&) override {}
    bool ResetZoom() override { return true; }
    void RefreshPhotoPaletteMarks() override {}
    int SavePageImage(int, int, const std::string&, int, int, bool, int, const FlSize*, platform::ProgressSink*,
                      bool) override
    {
        return -20;
    }
};

// The adapter the job controller holds: the photo library's records stand
// in for the photo files, each photo's image id being its file's path.
class BenchScreenProxy : public CFLViewProxy {
public:
    using CFLViewProxy::CFLViewProxy;
    int GetItemImagePath(const CFLAbstractTracker* tracker, std::string* out, int pathKind, bool) override
    {
        CFLAbstractItem* item = nullptr;
        const auto* photo = tracker && tracker->GetItem(&item) ? dynamic_cast<CFLItemPhoto*>(item) : nullptr;
        if (!photo || !photo->GetFilePath() || !out)
            return -20;
        *out = pathKind == 0 ? photo->GetFilePath() : ThumbnailOf(photo->GetFilePath());
        return 1;
    }
};

inline ViewProxySetup ScreenSetup(DeviceToPageMap* viewToPage, PageToDeviceMap* pageToView, CFLViewServices* window)
{
    ViewProxySetup setup;
    setup.viewToPage = viewToPage;
    setup.pageToView = pageToView;
    setup.viewWindow = window;
    return setup;
}
