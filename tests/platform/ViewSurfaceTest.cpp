/*
 * Drives a surface through its two separate records: what drawing changed for the screen, which
 * taking empties, and what still waits to be drawn, which Validate empties.
 */
#include "platform/gfx/ViewSurface.h"

#include "platform/gfx/Dc.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewSurface, DrawingMarksOnlyWhatChangedForTheScreen)
{
    gfx::ViewSurface surface(QSize(100, 80));
    EXPECT_EQ(surface.Image().logicalDpiX(), 96);
    EXPECT_EQ(surface.TakeChangedRegion(), QRegion(0, 0, 100, 80));
    EXPECT_TRUE(surface.TakeChangedRegion().isEmpty());

    gfx::Dc* dc = surface.GetDc();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(surface.GetDc(), nullptr);  // one window Dc at a time
    // The rectangle is given by its edges: 10 to 20 across and 10 to 30 down is the 10 by 20 area
    // looked for below. Colour 0 comes out as opaque black.
    dc->FillSolidRect(FlRect{10, 10, 20, 30}, 0);
    surface.ReleaseDc(dc);

    const QRegion changed = surface.TakeChangedRegion();
    EXPECT_TRUE(changed.contains(QRect(10, 10, 10, 20)));
    EXPECT_FALSE(changed.contains(QPoint(50, 50)));
    EXPECT_EQ(surface.Image().pixel(15, 15), 0xFF000000u);
    EXPECT_NE(surface.GetDc(), nullptr);
}

TEST(ViewSurface, UpdateRegionCollectsRequestsUntilValidated)
{
    gfx::ViewSurface surface(QSize(100, 80));
    // Clears anything a new surface has pending, so that the comparison sees the two requests
    // alone. Of the second, only 90 to 100 across and 70 to 80 down lies inside.
    surface.Validate();
    surface.Invalidate(QRegion(10, 10, 5, 5));
    surface.Invalidate(QRegion(90, 70, 50, 50));  // clipped to the client area
    EXPECT_EQ(surface.UpdateRegion(), QRegion(10, 10, 5, 5).united(QRegion(90, 70, 10, 10)));
    surface.Validate();
    EXPECT_TRUE(surface.UpdateRegion().isEmpty());

    surface.Resize(QSize(30, 20));
    EXPECT_EQ(surface.ClientSize(), QSize(30, 20));
    EXPECT_EQ(surface.UpdateRegion(), QRegion(0, 0, 30, 20));
    EXPECT_EQ(surface.TakeChangedRegion(), QRegion(0, 0, 30, 20));
}

TEST(ViewSurface, AnEmptyClientHasNoDc)
{
    gfx::ViewSurface surface;
    EXPECT_EQ(surface.GetDc(), nullptr);
    EXPECT_TRUE(surface.UpdateRegion().isEmpty());
}

}  // namespace
