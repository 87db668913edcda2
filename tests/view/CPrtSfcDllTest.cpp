/*
 * Runs the retouch filters of CPrtSfcDll on small packed DIBs and checks the pixels that come
 * back. SampleDib makes the input, a filter reads it through a locked header and answers a new
 * DIB, and ImageOf turns that into a QImage for comparison. The caller owns both source and result
 * and has to free them, and the source must stay locked while a filter uses its header. One table
 * of filter settings serves both the pixel checks and the check that calls fail when no usable
 * filters can be loaded.
 */
#include "view/imaging/CPrtSfcDll.h"

#include "common/DibConversion.h"
#include "platform/RetouchFilters.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>

using platform::MovableMemory;

namespace {

// Filters that are there but cannot be used, as a library without its entries.
class UnavailableFilters : public platform::RetouchFilters {
public:
    bool Available() const override { return false; }
};

// Red grows with x, green with y and alpha with x, so a swapped channel, a mirrored row or a lost
// alpha changes the picture. Pixel (6, 4) is red 180, green 200, blue 120, alpha 180, which leaves
// room below 255 for a filter to brighten it. The caller frees the DIB.
PackedDib SampleDib(int bits)
{
    QImage image(7, 5, QImage::Format_ARGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            image.setPixel(x, y, qRgba(30 * x, 50 * y, 120, 60 + 20 * x));
    return ImageToDib(image, bits);
}

// The lock lasts just for the conversion, and the DIB is not freed: it stays with the caller, who
// may still need it.
QImage ImageOf(PackedDib dib)
{
    const auto* header = static_cast<const DibInfoHeader*>(MovableMemory::Lock(dib));
    QImage image = DibToImage(header, MovableMemory::Size(dib));
    MovableMemory::Unlock(dib);
    return image;
}

using Call = std::function<PackedDib(CPrtSfcDll&, const DibInfoHeader*)>;

// One filter with two settings: neutral must give the source back unchanged, and strong must
// satisfy strongHolds for each pixel, which is given its position and its colour before and after.
struct FilterCase {
    const char* name;
    Call neutral;  // empty: the filter has no setting that keeps colours
    Call strong;
    std::function<bool(int x, int y, QRgb before, QRgb after)> strongHolds;
};

const FilterCase kFilters[] = {
    {"soft edge", [](CPrtSfcDll& d, const DibInfoHeader* b) { return d.SoftEdgeFilter(b, 0, 1, 0, 0); },
     [](CPrtSfcDll& d, const DibInfoHeader* b) { return d.SoftEdgeFilter(b, 100, 1, 0, 0); },
     [](int x, int y, QRgb before, QRgb a) {
         // On the 7 x 5 sample, the corner (0, 0) must change and the centre (3, 2) must not.
         // Pixels between them may go either way, because how far the soft edge reaches is not
         // fixed here.
         return x == 0 && y == 0 ? a != before : x == 3 && y == 2 ? a == before : true;
     }},
    {"brightness and contrast",
     [](CPrtSfcDll& d, const DibInfoHeader* b) { return d.ControlBrightnessContrastLevel(b, 0, 0, 0, 0); },
     [](CPrtSfcDll& d, const DibInfoHeader* b) { return d.ControlBrightnessContrastLevel(b, 100, 0, 0, 0); },
     [](int, int, QRgb, QRgb a) { return qRed(a) == 255 && qGreen(a) == 255 && qBlue(a) == 255; }},
    // The first balance value works on blue, the last on red.
    {"colour balance", [](CPrtSfcDll& d, const DibInfoHeader* b) { return d.ControlColorBalance(b, 0, 0, 0, 0, 0); },
     [](CPrtSfcDll& d, const DibInfoHeader* b) { return d.ControlColorBalance(b, 100, 0, -100, 0, 0); },
     [](int, int, QRgb before, QRgb a) { return qBlue(a) == 255 && qRed(a) == 0 && qGreen(a) == qGreen(before); }},
    // Sepia of the middle setting: tone 300, strength 10.
    {"mono tone", nullptr, [](CPrtSfcDll& d, const DibInfoHeader* b) { return d.MonoToneFilter(b, 300, 10, 0, 0); },
     [](int, int, QRgb, QRgb a) { return qRed(a) >= qGreen(a) && qGreen(a) >= qBlue(a) && qRed(a) > qBlue(a); }},
};

TEST(CPrtSfcDll, EveryFilterAnswersANewDibOfTheSameSizeAndDepth)
{
    CPrtSfcDll library;
    for (const int bits : {24, 32}) {
        const PackedDib source = SampleDib(bits);
        // Taken from the DIB and not from the drawn image, so whatever the chosen depth can't
        // store is missing on both sides of the comparison.
        const QImage before = ImageOf(source);
        // Stays locked through both loops, because the filters read the source through this
        // pointer.
        const auto* header = static_cast<const DibInfoHeader*>(MovableMemory::Lock(source));
        for (const FilterCase& c : kFilters) {
            const PackedDib strong = c.strong(library, header);
            ASSERT_NE(strong, nullptr) << c.name << ", " << bits << " bits";
            EXPECT_EQ(MovableMemory::Size(strong), MovableMemory::Size(source)) << c.name;
            const QImage after = ImageOf(strong);
            for (int y = 0; y < after.height(); ++y)
                for (int x = 0; x < after.width(); ++x)
                    EXPECT_TRUE(c.strongHolds(x, y, before.pixel(x, y), after.pixel(x, y)))
                        << c.name << " at " << x << "," << y;
            MovableMemory::Free(strong);
        }
        for (const FilterCase& c : kFilters) {
            // Mono tone has an empty function here, and calling an empty std::function would
            // throw.
            if (!c.neutral)
                continue;
            const PackedDib neutral = c.neutral(library, header);
            ASSERT_NE(neutral, nullptr) << c.name;
            // The strong filters have already run on the same source, so this also fails if one of
            // them wrote into its input instead of a new DIB.
            EXPECT_EQ(ImageOf(neutral), before) << c.name << ", " << bits << " bits";
            MovableMemory::Free(neutral);
        }
        MovableMemory::Unlock(source);
        MovableMemory::Free(source);
    }
}

// The alpha of row 2 runs from 60 to 180 in steps of 20, so a filter that set it to 255 or 0 would
// be noticed, as would one that brightened it along with the colours.
TEST(CPrtSfcDll, ThirtyTwoBitDibsKeepTheirAlpha)
{
    CPrtSfcDll library;
    const PackedDib source = SampleDib(32);
    const auto* header = static_cast<const DibInfoHeader*>(MovableMemory::Lock(source));
    const PackedDib result = library.ControlBrightnessContrastLevel(header, 40, 20, 0, 0);
    MovableMemory::Unlock(source);
    ASSERT_NE(result, nullptr);
    const QImage before = ImageOf(source);
    const QImage after = ImageOf(result);
    for (int x = 0; x < before.width(); ++x)
        EXPECT_EQ(qAlpha(after.pixel(x, 2)), qAlpha(before.pixel(x, 2)));
    MovableMemory::Free(result);
    MovableMemory::Free(source);
}

// Two ways to fail are covered: a loader that gives nothing, and one that gives filters whose
// Available answers false. A failure isn't remembered, so four filter calls mean four attempts on
// each library.
TEST(CPrtSfcDll, WithoutTheFiltersEveryCallAnswersNullAndLoadingIsTriedAgain)
{
    int attempts = 0;
    CPrtSfcDll missing([&attempts]() -> std::unique_ptr<platform::RetouchFilters> {
        ++attempts;
        return nullptr;
    });
    int unavailableAttempts = 0;
    CPrtSfcDll unusable([&unavailableAttempts] {
        ++unavailableAttempts;
        return std::make_unique<UnavailableFilters>();
    });
    const PackedDib source = SampleDib(24);
    const auto* header = static_cast<const DibInfoHeader*>(MovableMemory::Lock(source));
    for (const FilterCase& c : kFilters) {
        EXPECT_EQ(c.strong(missing, header), nullptr) << c.name;
        EXPECT_EQ(c.strong(unusable, header), nullptr) << c.name;
    }
    MovableMemory::Unlock(source);
    MovableMemory::Free(source);
    EXPECT_EQ(attempts, static_cast<int>(std::size(kFilters)));
    EXPECT_EQ(unavailableAttempts, static_cast<int>(std::size(kFilters)));
    // Comes after the counts are checked, because Load tries the loader too and would spoil the
    // expected number.
    EXPECT_FALSE(missing.Load());
}

TEST(CPrtSfcDll, RefusesDibsOfOtherDepths)
{
    CPrtSfcDll library;
    // Loading is confirmed first, so that the null answers below can be put down to the bad input
    // and not to missing filters.
    EXPECT_TRUE(library.Load());
    // Just a header, with no pixels behind it. The refusal of 8 bits therefore has to come from
    // the header fields, before any pixel is read.
    DibInfoHeader header;
    header.biWidth = 2;
    header.biHeight = 2;
    header.biBitCount = 8;
    EXPECT_EQ(library.SoftEdgeFilter(&header, 10, 1, 0, 0), nullptr);
    EXPECT_EQ(library.SoftEdgeFilter(nullptr, 10, 1, 0, 0), nullptr);
    EXPECT_TRUE(CPrtSfcDll::Instance().Load());
}

}  // namespace
