#pragma once

#include "model/CFLJobController.h"
#include "model/geometry/ModelGeometry.h"
#include "model/modes/CFLModeFactory.h"
#include "platform/gfx/Dc.h"
#include "view/proxy/CFLViewProxy.h"
#include "view/window/ViewMapping.h"
#include "view/modes/ViewModeFactory.h"

#include "FakeViewWindow.h"
#include "../model/ModelFixture.h"
#include "../model/TestTracker.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

// A one-page A4 portrait job shown in a FakeViewWindow of 400 x 500 pixels,
// with the maps the view computes for a zoom step and the screen adapter it
// builds from them; the window's paint handler repaints the whole page.
class PageViewFixture : public ModelFixture {
protected:
    static constexpr int kPageWidth = 21000;
    static constexpr int kPageHeight = 29700;
    static constexpr int kClientWidth = 400;
    static constexpr int kClientHeight = 500;
    static constexpr QRgb kMarker = qRgb(255, 0, 255);
    static constexpr QRgb kSurround = qRgb(141, 141, 141);
    static constexpr QRgb kShadow = qRgb(128, 128, 128);
    static constexpr QRgb kWhite = qRgb(255, 255, 255);
    static constexpr QRgb kBlack = qRgb(0, 0, 0);

    void SetUp() override
    {
        ModelFixture::SetUp();
        OpenOnePageJob(kPageWidth, kPageHeight);
        page_ = controller_->GetCurrentPage();
        ASSERT_NE(page_, nullptr);
    }

    void TearDown() override
    {
        if (modesInstalled_) {
            controller_->SetMode(kModeNone);
            CFLModeFactory::Install(previousFactory_);
            modesInstalled_ = false;
        }
        controller_->SetViewProxy(nullptr);
        proxy_.reset();
        ModelFixture::TearDown();
    }

    // The view's layout for a zoom step: maps with margins of 50 pixels, and
    // a new screen adapter handed to the controller.
    void ShowAtZoom(int zoom, FlPoint scroll = {})
    {
        window_.scroll = scroll;
        const FlSize client = ScratchDc()->DPtoLP(FlSize{kClientWidth, kClientHeight});
        const FlSize margin = ScratchDc()->DPtoLP(FlSize{50, 50});
        ASSERT_TRUE(ComputeViewMapping(kPageWidth, kPageHeight, client.cx, client.cy, margin.cx, margin.cy, zoom,
                                       &pageToView_, &viewToPage_, false));
        BuildProxy();
    }

    // Maps of a chosen scale with the page's top left at the client's.
    void ShowAtScale(double scale)
    {
        pageToView_ = PageToDeviceMap{0, 0, scale};
        viewToPage_ = DeviceToPageMap{};
        viewToPage_.scale = 1 / scale;
        viewToPage_.pageRect = pageToView_.MapRect({0, 0, kPageWidth, kPageHeight});
        BuildProxy();
    }

    // What the view builds its screen adapter from.
    ViewProxySetup ScreenSetup()
    {
        ViewProxySetup setup;
        setup.viewToPage = &viewToPage_;
        setup.pageToView = &pageToView_;
        setup.viewWindow = &window_;
        setup.clientRect = {0, 0, kClientWidth, kClientHeight};
        setup.pageScale = 300.0f / window_.GetLogPixelsX();
        return setup;
    }

    void BuildProxy()
    {
        controller_->SetViewProxy(nullptr);
        proxy_ = std::make_unique<CFLViewProxy>(ScreenSetup());
        controller_->SetViewProxy(proxy_.get());
        proxy_->UpdateHandleMetrics();
        window_.paint = [this] { proxy_->RedrawAll(); };
        window_.surface.Validate();
    }

    // Device pixels of view units, as the window maps them.
    QPoint ToDevice(FlPoint view) const
    {
        const FlPoint d = ScratchDc()->LPtoDP(view);
        return {d.x, d.y};
    }
    QRect ToDevice(const FlRect& view) const
    {
        const FlRect d = ScratchDc()->LPtoDP(view);
        return QRect(std::min(d.left, d.right), std::min(d.top, d.bottom), std::abs(d.right - d.left),
                     std::abs(d.bottom - d.top));
    }
    QPoint PagePoint(int x, int y) const { return ToDevice(pageToView_.MapPoint({x, y})); }
    QRect PageOnScreen() const { return ToDevice(viewToPage_.pageRect); }

    QRgb Pixel(QPoint p) const { return window_.Pixel(p.x(), p.y()); }

    // The controller in the view's edit mode, made by the view's own factory.
    void UseEditMode()
    {
        if (!modesInstalled_) {
            previousFactory_ = CFLModeFactory::Install(&modes_);
            modesInstalled_ = true;
        }
        ASSERT_EQ(controller_->SetMode(kModeEdit), 1);
    }

    // A client point in page units, as the view converts the mouse: the
    // window's prepared Dc in the 0.01-mm mapping takes it to view units,
    // the view's map to the page.
    FlPoint DeviceToPage(QPoint device)
    {
        gfx::Dc* dc = ScratchDc();
        window_.OnPrepareDC(dc);
        return viewToPage_.MapPoint(dc->DPtoLP(FlPoint{device.x(), device.y()}));
    }

    // Mouse and key events as the view passes them on, at client pixels.
    int MouseDown(QPoint device, unsigned keyFlags = 0)
    {
        const FlPoint p = DeviceToPage(device);
        return controller_->OnLButtonDown(keyFlags, p.x, p.y);
    }
    int MouseMove(QPoint device, unsigned keyFlags = 0)
    {
        const FlPoint p = DeviceToPage(device);
        return controller_->OnMouseMove(keyFlags, p.x, p.y);
    }
    int MouseUp(QPoint device, unsigned keyFlags = 0)
    {
        const FlPoint p = DeviceToPage(device);
        return controller_->OnLButtonUp(keyFlags, p.x, p.y);
    }
    // Down at `from`, a move to each point of `path`, up at the last one (or
    // at `from` without path); answers the button up's answer.
    int Drag(QPoint from, const std::vector<QPoint>& path, unsigned keyFlags = 0)
    {
        MouseDown(from, keyFlags);
        for (const QPoint& p : path)
            MouseMove(p, keyFlags);
        return MouseUp(path.empty() ? from : path.back(), keyFlags);
    }
    int KeyDown(unsigned virtualKey, unsigned keyFlags = 0) { return controller_->OnKeyDown(virtualKey, keyFlags); }

    // The box of every pixel that no longer has the colour.
    QRect ChangedBox(QRgb colour) const
    {
        QRect box;
        for (int y = 0; y < kClientHeight; ++y) {
            for (int x = 0; x < kClientWidth; ++x) {
                if (window_.Pixel(x, y) != colour)
                    box |= QRect(x, y, 1, 1);
            }
        }
        return box;
    }
    int CountPixels(const QRect& area, QRgb colour) const
    {
        int count = 0;
        const QRect inside = area & QRect(0, 0, kClientWidth, kClientHeight);
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x)
                count += window_.Pixel(x, y) == colour ? 1 : 0;
        }
        return count;
    }

    // A tracker that paints its rectangle, grown by `grow` page units, in a
    // colour and answers `answer`; it stays the test's.
    TestTracker* AddPainted(const FlRect& r, QRgb colour, int type = kTrackerRect, int answer = 1, int grow = 0)
    {
        auto tracker = std::make_unique<TestTracker>(r.left, r.top, r.right, r.bottom, type);
        tracker->paint = MakePaint(colour, answer, grow);
        return Place(std::move(tracker));
    }
    std::function<int(const TestTracker&, gfx::Dc*)> MakePaint(QRgb colour, int answer, int grow)
    {
        return [this, colour, answer, grow](const TestTracker& t, gfx::Dc* dc) {
            FlRect r;
            t.GetRect(&r);
            if (answer == 1) {
                dc->FillSolidRect(pageToView_.MapRect({r.left - grow, r.top - grow, r.right + grow, r.bottom + grow}),
                                  MakeFlColorRef(qRed(colour), qGreen(colour), qBlue(colour)));
            }
            return answer;
        };
    }
    // Puts the tracker on the page, in its context; the fixture keeps it.
    template <typename Tracker>
    Tracker* Place(std::unique_ptr<Tracker> tracker)
    {
        ItemArray* array = nullptr;
        EXPECT_EQ(page_->GetCurrentItemArray(&array), 1);
        tracker->SetContext(Context());
        array->push_back(tracker.get());
        Tracker* raw = tracker.get();
        trackers_.push_back(std::move(tracker));
        return raw;
    }

    FakeViewWindow window_{QSize(kClientWidth, kClientHeight)};
    PageToDeviceMap pageToView_;
    DeviceToPageMap viewToPage_;
    std::unique_ptr<CFLViewProxy> proxy_;
    CFLPage* page_ = nullptr;
    std::vector<std::unique_ptr<CFLAbstractTracker>> trackers_;

private:
    ViewModeFactory modes_;
    CFLModeFactory* previousFactory_ = nullptr;
    bool modesInstalled_ = false;

    // A Dc prepared as the window's, for converting between its units.
    gfx::Dc* ScratchDc() const
    {
        if (!scratch_) {
            scratchImage_ = QImage(1, 1, QImage::Format_RGB32);
            scratchImage_.setDotsPerMeterX(window_.Image().dotsPerMeterX());
            scratchImage_.setDotsPerMeterY(window_.Image().dotsPerMeterY());
            scratch_ = std::make_unique<gfx::Dc>(&scratchImage_);
            scratch_->SetMapMode(gfx::MapMode::HiMetric);
        }
        scratch_->SetViewportOrg(-window_.scroll.x, -window_.scroll.y);
        return scratch_.get();
    }
    mutable QImage scratchImage_;
    mutable std::unique_ptr<gfx::Dc> scratch_;
};
