#pragma once

// The program with a one-page portrait A4 job in an editing view of a fixed
// size, items the test puts on the page, and what the window shows read back
// as pixels and through the view's maps.

#include "AppFixture.h"

#include "model/CFLPage.h"
#include "model/CmdResult.h"
#include "model/items/CFLItemFigure.h"
#include "model/items/CFLItemPhoto.h"
#include "model/items/ItemKind.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Dc.h"
#include "view/proxy/CFLViewProxy.h"
#include "view/window/ViewMapping.h"
#include "view/trackers/CFLTrackerFigure.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <utility>

inline void PrintTo(const FlRect& r, std::ostream* out)
{
    *out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
inline void PrintTo(const FlPoint& p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const FlSize& s, std::ostream* out) { *out << s.cx << " x " << s.cy; }
inline void PrintTo(const QPoint& p, std::ostream* out) { *out << "(" << p.x() << ", " << p.y() << ")"; }
inline void PrintTo(const QSize& s, std::ostream* out) { *out << s.width() << " x " << s.height(); }
inline void PrintTo(const QRect& r, std::ostream* out)
{
    *out << "(" << r.x() << ", " << r.y() << ") " << r.width() << " x " << r.height();
}

namespace apptest {

inline constexpr int kCommandUnitInch = 32873;
inline constexpr int kCommandUnitMm = 32875;
inline constexpr int kCommandZoomIn = 32877;
inline constexpr int kCommandZoomOut = 32879;

inline constexpr QRgb kSurround = qRgb(141, 141, 141);
inline constexpr QRgb kPageShadow = qRgb(128, 128, 128);
inline constexpr QRgb kWhite = qRgb(255, 255, 255);
inline constexpr QRgb kRed = qRgb(255, 0, 0);
inline constexpr QRgb kGreen = qRgb(0, 255, 0);
inline constexpr QRgb kBlue = qRgb(0, 0, 255);
inline constexpr QRgb kYellow = qRgb(255, 255, 0);

// Colours match when every channel is within a few steps (blending and the
// photo's colour conversion round).
inline ::testing::AssertionResult ColourNear(QRgb actual, QRgb expected, int tolerance = 6)
{
    if (std::abs(qRed(actual) - qRed(expected)) <= tolerance
        && std::abs(qGreen(actual) - qGreen(expected)) <= tolerance
        && std::abs(qBlue(actual) - qBlue(expected)) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << qRed(actual) << ", " << qGreen(actual) << ", "
                                         << qBlue(actual) << "), expected (" << qRed(expected) << ", "
                                         << qGreen(expected) << ", " << qBlue(expected) << ")";
}

// A picture whose top half has one colour and bottom half another; one
// pixel is 10 page units.
inline std::shared_ptr<gfx::Bitmap> Halves(int width, int height, QRgb top, QRgb bottom)
{
    QImage image(width, height, QImage::Format_RGB888);
    QPainter painter(&image);
    painter.fillRect(0, 0, width, height / 2, QColor(top));
    painter.fillRect(0, height / 2, width, height - height / 2, QColor(bottom));
    painter.end();
    auto bitmap = std::make_shared<gfx::Bitmap>(image, gfx::PixelFormat::Rgb24);
    bitmap->SetResolution(254, 254);
    return bitmap;
}

class ViewFixture : public AppFixture {
protected:
    static constexpr int kPageWidth = 21000;
    static constexpr int kPageHeight = 29700;
    // Tall enough for the page to fit by its height at 100 %, narrow enough
    // for both scroll bars at 130 %.
    static constexpr QSize kViewSize{440, 520};

    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(SetUnitType(1));
    }

    // Starts the program, gives the view its size and has the user make the
    // job through the new-job dialog.
    void StartWithJob(QSize viewSize = kViewSize)
    {
        ASSERT_TRUE(Start());
        ASSERT_NE(View(), nullptr);
        SetViewSize(viewSize);
        AnswerNewJob(QStringLiteral("Album"), true, 1);
        ASSERT_TRUE(ChooseMenuItem(kCommandNewJob));
        ASSERT_NE(OpenJob(), nullptr);
        ASSERT_NE(Page(), nullptr);
        FlSize pageSize;
        ASSERT_TRUE(Controller()->GetPageSize(&pageSize));
        ASSERT_EQ(pageSize, (FlSize{kPageWidth, kPageHeight}));
        ASSERT_NE(Proxy(), nullptr);
    }

    // The view is the frame's central widget: a fixed size is what the
    // frame's layout gives it.
    void SetViewSize(QSize size)
    {
        View()->setFixedSize(size);
        Settle();
        ASSERT_EQ(View()->size(), size);
    }

    // Delivers what is posted: layouts, scroll bars shown or hidden, paints.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    static CFLPage* Page() { return Controller() ? Controller()->GetCurrentPage() : nullptr; }
    CFLViewProxy* Proxy() const { return View()->GetViewProxy(); }

    QSize Client() const { return View()->viewport()->size(); }
    QPoint Scroll() const { return View()->GetDeviceScrollPosition(); }
    QScrollBar* HBar() const { return View()->horizontalScrollBar(); }
    QScrollBar* VBar() const { return View()->verticalScrollBar(); }

    // Steps the zoom commands until the view shows the step.
    void ZoomToStep(int step)
    {
        while (View()->GetZoomStep() < step)
            ASSERT_TRUE(ChooseMenuItem(kCommandZoomIn));
        while (View()->GetZoomStep() > step)
            ASSERT_TRUE(ChooseMenuItem(kCommandZoomOut));
        Settle();
    }

    // A Dc that maps view units as the view's window does at its scroll
    // position.
    gfx::Dc& Units() const
    {
        if (!units_) {
            unitsImage_ = QImage(1, 1, QImage::Format_RGB32);
            const int dotsPerMeter = static_cast<int>(std::lround(View()->GetLogPixelsX() / 0.0254));
            unitsImage_.setDotsPerMeterX(dotsPerMeter);
            unitsImage_.setDotsPerMeterY(dotsPerMeter);
            units_ = std::make_unique<gfx::Dc>(&unitsImage_);
            units_->SetMapMode(gfx::MapMode::HiMetric);
        }
        const QPoint scroll = Scroll();
        units_->SetViewportOrg(-scroll.x(), -scroll.y());
        return *units_;
    }
    // A size in device pixels as view units, both positive.
    FlSize ToViewSize(int width, int height) const { return Units().DPtoLP(FlSize{width, height}); }
    FlPoint ToView(QPoint device) const { return Units().DPtoLP(FlPoint{device.x(), device.y()}); }
    QPoint ToDevice(FlPoint view) const
    {
        const FlPoint d = Units().LPtoDP(view);
        return {d.x, d.y};
    }
    QRect ToDevice(const FlRect& view) const
    {
        const FlRect d = Units().LPtoDP(view);
        return QRect(std::min(d.left, d.right), std::min(d.top, d.bottom), std::abs(d.right - d.left),
                     std::abs(d.bottom - d.top));
    }
    QPoint PagePoint(int x, int y) const { return ToDevice(View()->GetPageToDeviceMap().MapPoint({x, y})); }
    QRect PageRectOnScreen(const FlRect& r) const { return ToDevice(View()->GetPageToDeviceMap().MapRect(r)); }
    QRect PageOnScreen() const { return ToDevice(View()->GetDeviceToPageMap().pageRect); }
    // The page point under a pixel of the client area.
    FlPoint PointUnder(QPoint device) const { return View()->GetDeviceToPageMap().MapPoint(ToView(device)); }
    QPoint ClientCentre() const { return {Client().width() / 2, Client().height() / 2}; }
    // A rectangle drawn on the current page with the mouse, as the user
    // draws one, the edit mode back afterwards.
    void DrawRectangle()
    {
        View()->SetEditMode(kModeRectangle);
        QTest::mousePress(View()->viewport(), Qt::LeftButton, Qt::NoModifier, PagePoint(3000, 25000));
        QMouseEvent move(QEvent::MouseMove, PagePoint(9000, 20000),
                         View()->viewport()->mapToGlobal(PagePoint(9000, 20000)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(View()->viewport(), &move);
        QTest::mouseRelease(View()->viewport(), Qt::LeftButton, Qt::NoModifier, PagePoint(9000, 20000));
        View()->SetEditMode(kModeEdit);
    }

    // The view as the screen shows it, client area only.
    QImage GrabClient() const
    {
        const QImage whole = View()->grab().toImage();
        return whole.copy(View()->viewport()->geometry()).convertToFormat(QImage::Format_RGB32);
    }
    QImage Surface() const { return View()->GetSurfaceImage().convertToFormat(QImage::Format_RGB32); }
    static QRgb At(const QImage& image, QPoint p) { return image.pixel(p) | 0xFF000000u; }

    // The box of the pixels that differ between two pictures of a size.
    static QRect ChangedBox(const QImage& before, const QImage& after)
    {
        QRect box;
        for (int y = 0; y < before.height(); ++y) {
            for (int x = 0; x < before.width(); ++x) {
                if (before.pixel(x, y) != after.pixel(x, y))
                    box |= QRect(x, y, 1, 1);
            }
        }
        return box;
    }
    // Pixels of the picture without the colour.
    static int CountOther(const QImage& image, QRgb colour)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += (image.pixel(x, y) | 0xFF000000u) != colour ? 1 : 0;
        }
        return count;
    }

    // A filled rectangle without outline on the current page.
    CFLTrackerFigure* AddFigure(const FlRect& r, QRgb colour)
    {
        auto figure = std::make_unique<CFLTrackerFigure>(r.left, r.top, r.right, r.bottom);
        figure->SetItem(std::make_unique<CFLItemFigure>(kItemRectangle));
        figure->SetStroke(StrokeAttr{});
        figure->SetFill(FillAttr{.needFill = 1, .color = ToColor(colour)});
        figure->SetTransparency(0);
        return Place(std::move(figure));
    }
    static ColorRGB ToColor(QRgb colour)
    {
        return {static_cast<std::int16_t>(qRed(colour)), static_cast<std::int16_t>(qGreen(colour)),
                static_cast<std::int16_t>(qBlue(colour))};
    }

    // A photo frame without outline holding the picture.
    CFLTrackerPhotoFrame* AddPhotoFrame(const FlRect& r, std::shared_ptr<gfx::Bitmap> picture)
    {
        auto frame = std::make_unique<CFLTrackerPhotoFrame>(r.left, r.top, r.right, r.bottom);
        frame->SetStroke(StrokeAttr{});
        frame->SetTransparency(0);
        frame->SetItem(std::make_unique<CFLItemPhoto>(std::move(picture), "photo-1"));
        return Place(std::move(frame));
    }

    // The registry of `page` (the current page when null) takes the
    // tracker over.
    template <typename Tracker>
    Tracker* Place(std::unique_ptr<Tracker> tracker, CFLPage* page = nullptr)
    {
        if (!page)
            page = Page();
        ItemArray* array = nullptr;
        EXPECT_EQ(page->GetCurrentItemArray(&array), 1);
        Tracker* raw = tracker.release();
        array->push_back(raw);
        EXPECT_TRUE(page->RegisterTrackers(array));
        return raw;
    }

    // The whole window painted again as the window system would ask.
    void RepaintWindow()
    {
        View()->InvalidateWindow(true);
        View()->UpdateWindowNow();
    }

    // Kinds and positions the rulers were given.
    struct RulerUpdate {
        int kind;
        QPoint scroll;
        QSize view;
        float scale;
    };
    static std::vector<RulerUpdate> RulerUpdates(const QSignalSpy& spy)
    {
        std::vector<RulerUpdate> updates;
        for (const QList<QVariant>& call : spy) {
            updates.push_back({call.at(0).toInt(), QPoint(call.at(1).toInt(), call.at(2).toInt()),
                               QSize(call.at(5).toInt(), call.at(6).toInt()), call.at(7).toFloat()});
        }
        return updates;
    }
    std::unique_ptr<QSignalSpy> SpyOnRulers() const
    {
        return std::make_unique<QSignalSpy>(Frame(), &CMainFrame::rulersUpdateRequested);
    }

private:
    mutable QImage unitsImage_;
    mutable std::unique_ptr<gfx::Dc> units_;
};

}  // namespace apptest
