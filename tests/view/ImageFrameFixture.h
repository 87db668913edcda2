#pragma once

#include "model/items/CFLItemClipart.h"
#include "model/items/CFLItemPhoto.h"
#include "model/items/ItemImaging.h"
#include "platform/gfx/Bitmap.h"
#include "view/imaging/CPrtSfcDll.h"
#include "view/imaging/ItemImagingService.h"
#include "view/trackers/CFLTrackerClipartFrame.h"
#include "view/trackers/CFLTrackerPhotoFrame.h"

#include "RecordingFilters.h"
#include "TrackerViewFixture.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The program's imaging, noting for each picture file loaded whether it was
// loaded colour-managed (for output) or as the screen shows it.
class NotingImaging : public ItemImagingService {
public:
    std::shared_ptr<gfx::Bitmap> LoadBitmapColorManaged(const std::string& path, bool colourManaged,
                                                        const DecodeMinimum& minimum = {}) override
    {
        colourManagedLoads.push_back(colourManaged);
        return ItemImagingService::LoadBitmapColorManaged(path, colourManaged, minimum);
    }
    std::vector<bool> colourManagedLoads;
};

// The one-page job with the recording view adapter, the program's imaging and
// counting retouch filters; pictures are written into a temporary folder.
class ImageFrameFixture : public TrackerViewFixture {
protected:
    static constexpr int kAllSucceed = INT_MAX;

    void SetUp() override
    {
        TrackerViewFixture::SetUp();
        ASSERT_TRUE(dir_.isValid());
        UseView();
        ItemImaging::Register(&imaging_);
        UseFilters(kAllSucceed);
    }

    void TearDown() override
    {
        scopedFilters_.reset();
        ItemImaging::Register(nullptr);
        TrackerViewFixture::TearDown();
    }

    void UseFilters(int succeeding)
    {
        scopedFilters_.reset();
        filters_ = std::make_unique<CPrtSfcDll>(
            [this, succeeding] { return std::make_unique<RecordingFilters>(&filterCalls_, succeeding); });
        scopedFilters_ = std::make_unique<CPrtSfcDll::ScopedInstance>(*filters_);
    }

    // Writes the picture as a PNG at 254 dpi, so that one pixel is 10 page
    // units; its full path.
    std::string WritePicture(const QString& name, QImage image)
    {
        image.setDotsPerMeterX(10000);
        image.setDotsPerMeterY(10000);
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path.toStdString();
    }

    // An opaque picture of vertical stripes, each a width and a colour.
    static QImage Stripes(const std::vector<std::pair<int, QColor>>& stripes, int height)
    {
        int width = 0;
        for (const auto& stripe : stripes)
            width += stripe.first;
        QImage image(width, height, QImage::Format_ARGB32);
        int x = 0;
        for (const auto& [stripeWidth, colour] : stripes) {
            for (int column = x; column < x + stripeWidth; ++column)
                for (int y = 0; y < height; ++y)
                    image.setPixelColor(column, y, colour);
            x += stripeWidth;
        }
        return image;
    }

    static QImage Filled(int width, int height, QColor colour)
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(colour);
        return image;
    }

    // A clipart frame whose picture is the file, not loaded yet.
    static std::unique_ptr<CFLTrackerClipartFrame> MakeClipart(const std::string& path)
    {
        auto frame = std::make_unique<CFLTrackerClipartFrame>(1000, 1000, 3000, 3000);
        frame->SetItem(std::make_unique<CFLItemClipart>(nullptr, path.c_str()));
        return frame;
    }

    // A photo frame whose photo the view's adapter finds at `path`, not
    // loaded yet.
    std::unique_ptr<CFLTrackerPhotoFrame> MakePhotoFrame(const FlRect& r, const std::string& path)
    {
        view_.imagePath = path;
        auto frame = std::make_unique<CFLTrackerPhotoFrame>(r.left, r.top, r.right, r.bottom);
        frame->SetContext(controller_->GetTrackerContext());
        frame->SetItem(std::make_unique<CFLItemPhoto>(nullptr, "photo-1"));
        return frame;
    }

    static QImage PixelsOf(const CFLTrackerImgFrame& frame)
    {
        const std::shared_ptr<gfx::Bitmap> picture = frame.GetImageBitmap();
        return picture ? picture->Image().convertToFormat(QImage::Format_ARGB32) : QImage();
    }

    QTemporaryDir dir_;
    NotingImaging imaging_;
    // The names of the filters asked for, in order.
    std::vector<std::string> FilterNames() const
    {
        std::vector<std::string> names;
        for (const FilterCall& call : filterCalls_)
            names.push_back(call.filter);
        return names;
    }

    std::vector<FilterCall> filterCalls_;

private:
    std::unique_ptr<CPrtSfcDll> filters_;
    std::unique_ptr<CPrtSfcDll::ScopedInstance> scopedFilters_;
};
