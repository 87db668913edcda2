/*
 * Sets up a one-page job and draws it into memory images, so tests can read back the pixels of
 * printer and page-picture output. A test calls OpenPage first, adds trackers to page_, makes a
 * RenderOutput and then asks BuildProxy for an adapter that draws into it. The settings store, the
 * work folder and the imaging service are reached process-wide, so SetUp points them at the
 * fixture's own and TearDown undoes that. The maps and the window are members the adapter refers
 * to by pointer, and the fixture holds one adapter at a time.
 */
#pragma once

#include "common/RegistryAccess.h"
#include "common/WorkFolders.h"
#include "model/items/CFLItemFigure.h"
#include "model/items/ItemImaging.h"
#include "model/items/ItemKind.h"
#include "model/records/BgInfo.h"
#include "model/records/FillAttr.h"
#include "model/records/JobPaperInfo.h"
#include "model/records/StrokeAttr.h"
#include "platform/ProgressSink.h"
#include "platform/system/Registry.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/ImageResolution.h"
#include "view/proxy/CFLViewProxy.h"
#include "view/imaging/ItemImagingService.h"
#include "view/window/ViewMapping.h"
#include "view/trackers/CFLTrackerFigure.h"

#include "FakeViewWindow.h"
#include "../model/ModelFixture.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

// A progress window that keeps every call.
class RecordingProgress : public platform::ProgressSink {
public:
    void SetRange(int value) override { ranges.push_back(value); }
    void SetPosition(int value) override { positions.push_back(value); }
    void SetText(const std::string&) override {}
    void Pump() override { ++pumps; }

    std::vector<int> ranges;
    std::vector<int> positions;
    int pumps = 0;
};

// An output of the renderers: a white image at a resolution with its Dc in
// high-metric mapping, as printers and page pictures are set up.
struct RenderOutput {
    RenderOutput(int width, int height, int dpi, bool printing = false) : image(width, height, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        gfx::SetImageDpi(&image, dpi);
        dc = std::make_unique<gfx::Dc>(&image);
        dc->SetMapMode(gfx::MapMode::HiMetric);
        dc->SetPrinting(printing);
    }
    // The top byte is forced on so that the result compares equal to opaque colours.
    QRgb Pixel(int x, int y) const { return image.pixel(x, y) | 0xFF000000u; }

    // Declared before dc, so the Dc is destroyed while the image it was built on still exists.
    QImage image;
    std::unique_ptr<gfx::Dc> dc;
};

// A one-page job in a settings store and work folder of the test's own, and
// output adapters built for it as the page-picture writer and the print
// command build theirs.
class RenderFixture : public ModelFixture {
protected:
    static constexpr int kA4Width = 21000;
    static constexpr int kA4Height = 29700;

    void SetUp() override
    {
        ModelFixture::SetUp();
        ASSERT_TRUE(settings_.isValid());
        ASSERT_TRUE(work_.isValid());
        // Has to come before any settings are written, because until then writes go to the
        // standard user file.
        platform::Registry::OpenDefault(settings_.filePath("user.json"), settings_.filePath("machine.json"));
        UseWorkFolder(work_.path().toStdString());
        ItemImaging::Register(&imaging_);
    }

    void TearDown() override
    {
        // The adapter points at members of this fixture and goes first, while the page, the
        // imaging service and the settings it was built with are still in place.
        proxy_.reset();
        // The registration holds the address of imaging_, which ends with the fixture.
        ItemImaging::Register(nullptr);
        ResetWorkFolderCache();
        platform::Registry::OpenDefault(platform::Registry::StandardUserFile(),
                                        platform::Registry::StandardMachineFile());
        ModelFixture::TearDown();
    }

    static void UseWorkFolder(const std::string& folder)
    {
        ASSERT_TRUE(SetWorkFolder(folder));
        // Drops the folder remembered from before, so that the next lookup reads the one just set.
        ResetWorkFolderCache();
    }
    static void SetDword(const char* name, std::uint32_t value)
    {
        // A failed write is recorded but ends this helper only; the calling test runs on.
        ASSERT_TRUE(WriteRegDword(platform::RegHive::User, kRegRootPath, name, value));
    }
    static void SetText(const char* name, const std::string& value)
    {
        ASSERT_TRUE(WriteRegString(platform::RegHive::User, kRegRootPath, name, value));
    }

    void OpenPage(int width, int height, int viewStyle = kViewSinglePage)
    {
        std::unique_ptr<CFLAttrJob> attributes = MakeAttributes(1);
        JobPaperInfo paper;
        paper.width = width;
        paper.height = height;
        paper.viewStyle = viewStyle;
        attributes->SetPaperInfo(&paper);
        ASSERT_TRUE(controller_->OpenJob(std::move(attributes)));
        ASSERT_TRUE(controller_->SelectPage(0));
        page_ = controller_->GetCurrentPage();
        ASSERT_NE(page_, nullptr);
        const BgInfo plain;
        ASSERT_TRUE(page_->GetAttrPage()->SetBackground(&plain));
    }

    // An adapter of the output kind for `output`, its maps fitting the page
    // into the whole output.
    CFLViewProxy& BuildProxy(int kind, RenderOutput& output, bool centreMark = false)
    {
        return BuildProxy(kind, *output.dc, output.image.size(), centreMark);
    }
    CFLViewProxy& BuildProxy(int kind, gfx::Dc& output, QSize pixels, bool centreMark = false,
                             const PrintColourConverter* printColours = nullptr)
    {
        FlSize size;
        EXPECT_TRUE(page_->GetPageSize(&size));
        // In high-metric units a 2100 by 2970 pixel output at 254 dpi is 21000 by -29700, an A4
        // page. The height is negative because y runs up, hence the abs in the mapping call.
        const FlSize client = output.DPtoLP(FlSize{pixels.width(), pixels.height()});
        EXPECT_TRUE(ComputeViewMapping(size.cx, size.cy, client.cx, std::abs(client.cy), 0, 0, 100.0, &pageToView_,
                                       &viewToPage_, false));
        ViewProxySetup setup;
        setup.viewToPage = &viewToPage_;
        setup.pageToView = &pageToView_;
        setup.viewWindow = &window_;
        setup.clientRect = {0, 0, pixels.width(), pixels.height()};
        setup.highQuality = true;
        setup.showEditingAids = false;
        setup.drawDirect = true;
        setup.outputKind = kind;
        // Relative to 300 dpi: a 600 dpi output gives 0.5 and a 150 dpi one gives 2.
        setup.pageScale = 300.0f / output.LogPixelsX();
        setup.spreadLineInOutput = centreMark;
        setup.printColours = printColours;
        // An adapter from an earlier call ends here, so a reference to it must not be used
        // afterwards. Its maps were already overwritten above.
        proxy_ = std::make_unique<CFLViewProxy>(setup);
        return *proxy_;
    }

    // A filled rectangle without stroke; the page owns it.
    CFLTrackerFigure* AddBox(const FlRect& r, ColorRGB colour)
    {
        auto figure = std::make_unique<CFLTrackerFigure>(r.left, r.top, r.right, r.bottom);
        figure->SetItem(std::make_unique<CFLItemFigure>(kItemRectangle));
        figure->SetStroke(StrokeAttr{});
        figure->SetFill(FillAttr{.needFill = 1, .color = colour});
        return Add(std::move(figure));
    }
    template <typename Tracker>
    Tracker* Add(std::unique_ptr<Tracker> tracker)
    {
        ItemArray* array = nullptr;
        EXPECT_EQ(page_->GetCurrentItemArray(&array), 1);
        // Taken before release, after which the page's array holds the tracker.
        Tracker* raw = tracker.get();
        array->push_back(tracker.release());
        EXPECT_TRUE(page_->RegisterTrackers(array));
        return raw;
    }

    std::string ReadWorkFile(const char* name) const
    {
        QFile file(work_.filePath(name));
        // The marker text lets a test tell a missing file from an empty one.
        if (!file.open(QIODevice::ReadOnly))
            return "(none)";
        return file.readAll().toStdString();
    }

    QTemporaryDir settings_;
    QTemporaryDir work_;
    ItemImagingService imaging_;
    FakeViewWindow window_{QSize(100, 100)};
    PageToDeviceMap pageToView_;
    DeviceToPageMap viewToPage_;
    std::unique_ptr<CFLViewProxy> proxy_;
    CFLPage* page_ = nullptr;
};
