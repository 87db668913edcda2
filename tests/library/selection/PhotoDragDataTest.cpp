/*
 * Checks that a photo drag survives the trip into mime data and back, and that absent, foreign or
 * damaged data yields no drag.
 */
#include "library/selection/PhotoDragData.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(PhotoDragDataTest, CarriesTheWindowTheGroupAndTheIndexesLowestFirst)
{
    PhotoDragData drag;
    drag.window = 0x1234567890ull;
    drag.group = 1700;
    // Unsorted and with 0 twice on purpose: it has to come back as 0, 3, 5.
    drag.indexes = {5, 0, 3, 0};
    const std::unique_ptr<QMimeData> data(drag.ToMimeData());
    const std::optional<PhotoDragData> back = PhotoDragData::FromMimeData(data.get());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->window, drag.window);
    EXPECT_EQ(back->group, 1700);
    EXPECT_EQ(back->indexes, (std::vector<int>{0, 3, 5}));
}

TEST(PhotoDragDataTest, OtherDataIsNoPhotoDrag)
{
    QMimeData text;
    text.setText(QStringLiteral("0 1 2"));
    EXPECT_FALSE(PhotoDragData::FromMimeData(&text));
    EXPECT_FALSE(PhotoDragData::FromMimeData(nullptr));

    // A count the bytes do not hold, and a negative index.
    for (const qint32 index : {-1, 7}) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // For -1 the count is 1, so the bytes are complete and only the index is bad; for 7 the
        // count claims 3 indexes while one follows.
        out << quint64(1) << qint32(0) << quint32(index < 0 ? 1 : 3) << index;
        QMimeData damaged;
        damaged.setData(PhotoDragData::kMimeType, bytes);
        EXPECT_FALSE(PhotoDragData::FromMimeData(&damaged)) << index;
    }
}

}  // namespace
