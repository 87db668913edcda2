#pragma once

#include "platform/gfx/Dc.h"
#include "platform/gfx/ViewSurface.h"
#include "view/CFLViewServices.h"

#include <QImage>
#include <QRegion>
#include <QSize>

#include <functional>
#include <string>
#include <vector>

// The page view window as the adapter sees it: its pixels in a ViewSurface,
// scrolled by `scroll` device pixels. What the window system wants repainted
// collects in the surface's update region (empty at first); painting now
// runs `paint` as the view's paint handler would, then makes it valid.
class FakeViewWindow : public CFLViewServices {
public:
    explicit FakeViewWindow(QSize client, int dpi = 96) : surface(client, dpi) { surface.Validate(); }

    gfx::Dc* GetWindowDc() override
    {
        gfx::Dc* dc = surface.GetDc();
        if (dc) {
            OnPrepareDC(dc);
            ++dcsTaken;
        }
        return dc;
    }
    void ReleaseWindowDc(gfx::Dc* dc) override
    {
        if (dc)
            ++dcsReleased;
        surface.ReleaseDc(dc);
    }
    void OnPrepareDC(gfx::Dc* dc) override { dc->SetViewportOrg(-scroll.x, -scroll.y); }
    QRegion GetUpdateRegion() const override { return surface.UpdateRegion(); }
    void InvalidateWindow(bool erase) override
    {
        surface.InvalidateAll();
        ++invalidations;
        erased = erased || erase;
    }
    void UpdateWindowNow() override
    {
        ++updates;
        if (!surface.UpdateRegion().isEmpty() && paint)
            paint();
        surface.Validate();
    }
    int GetLogPixelsX() const override { return surface.LogicalDpi(); }
    bool IsEscapeKeyDown() const override { return escapeDown; }
    void ScrollToPoint(const FlPoint& viewPoint) override { scrolledTo.push_back(viewPoint); }

    bool ResetZoom() override
    {
        ++zoomResets;
        return zoomAnswer;
    }
    void RefreshPhotoPaletteMarks() override { ++paletteRefreshes; }
    int SavePageImage(int, int, const std::string&, int, int, bool, int, const FlSize*, platform::ProgressSink*,
                      bool) override
    {
        return -20;
    }

    // Covers every pixel with a colour, device pixels untouched by mapping.
    void Fill(QRgb colour)
    {
        gfx::Dc* dc = surface.GetDc();
        const QSize size = surface.ClientSize();
        dc->FillSolidRect({0, 0, size.width(), size.height()},
                          MakeFlColorRef(qRed(colour), qGreen(colour), qBlue(colour)));
        surface.ReleaseDc(dc);
    }
    QRgb Pixel(int x, int y) const { return surface.Image().pixel(x, y) | 0xFF000000u; }
    const QImage& Image() const { return surface.Image(); }

    gfx::ViewSurface surface;
    FlPoint scroll;
    std::function<void()> paint;
    bool escapeDown = false;
    std::vector<FlPoint> scrolledTo;
    int dcsTaken = 0;
    int dcsReleased = 0;
    int invalidations = 0;
    bool erased = false;
    int updates = 0;
    int zoomResets = 0;
    bool zoomAnswer = true;
    int paletteRefreshes = 0;
};
