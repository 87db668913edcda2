#pragma once

#include "common/Preferences.h"
#include "model/CFLPageStateNotify.h"

#include "PaletteFixture.h"
#include "support/UserServiceDoubles.h"

#include <QLocale>
#include <QString>

// A page to show the property palettes, in millimetres:
//   LF      a layout frame over the page, holding LP1 and LP2
//   A, B    rectangles of 40 x 20 and 60 x 20 mm
//   P       a photo frame with a photo
//   T       a text frame
class PropertyPageFixture : public PaletteFixture {
protected:
    void SetUp() override
    {
        PaletteFixture::SetUp();
        ASSERT_TRUE(SetUnitType(1));
        std::unique_ptr<CFLTrackerLayoutFrame> layout = NewLayoutFrame();
        layoutFrame_ = layout.get();
        Add(std::move(layout));
        layoutPhoto1_ = Add(NewPhoto({2000, 12000, 8000, 16000}));
        layoutPhoto2_ = Add(NewPhoto({10000, 12000, 16000, 16000}));
        ASSERT_EQ(layoutFrame_->AddPhotoFrames({layoutPhoto1_, layoutPhoto2_}), kCmdOk);
        rectA_ = Add(NewRect({2000, 3000, 6000, 5000}));
        rectB_ = Add(NewRect({2000, 6000, 8000, 8000}));
        photo_ = Add(NewPhoto({10000, 3000, 14000, 6000}));
        text_ = Add(NewText({2000, 20000, 12000, 22000}));
        controller_->DeselectAll();
    }

    static FlRect RectOf(const CFLAbstractTracker* tracker)
    {
        FlRect r;
        tracker->GetRect(&r);
        return r;
    }

    // A number as the palettes show it: `text` written with a point, shown
    // with the system's separator.
    static QString Shown(const char* text)
    {
        return QString::fromLatin1(text).replace(QLatin1Char('.'), QLocale::system().decimalPoint());
    }

    fltest::RecordedMessages messages_;
    CFLTrackerLayoutFrame* layoutFrame_ = nullptr;
    CFLAbstractTracker* layoutPhoto1_ = nullptr;
    CFLAbstractTracker* layoutPhoto2_ = nullptr;
    CFLAbstractTracker* rectA_ = nullptr;
    CFLAbstractTracker* rectB_ = nullptr;
    CFLAbstractTracker* photo_ = nullptr;
    CFLAbstractTracker* text_ = nullptr;
};
