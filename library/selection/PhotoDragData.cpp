/*
 * Packs dragged photos into a private MIME format and reads them back, refusing the whole drag
 * when any part is damaged.
 */
#include "library/selection/PhotoDragData.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

#include <algorithm>

const QString PhotoDragData::kMimeType = QStringLiteral("application/x-folimo-selection-photos");

namespace {

// More photos than a job can hold: a count above it is damaged data.
constexpr quint32 kMaxIndexes = 1u << 20;

}  // namespace

QMimeData* PhotoDragData::ToMimeData() const
{
    // Works on a sorted copy without duplicates: indexes 5, 2, 5 are written as count 2, then 2
    // and 5.
    std::vector<int> sorted = indexes;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // FromMimeData must read the same fields in this order and with these widths.
    out << quint64(window) << qint32(group) << quint32(sorted.size());
    for (const int index : sorted)
        out << qint32(index);
    auto* data = new QMimeData;
    data->setData(kMimeType, bytes);
    return data;
}

std::optional<PhotoDragData> PhotoDragData::FromMimeData(const QMimeData* data)
{
    if (!data || !data->hasFormat(kMimeType))
        return std::nullopt;
    QDataStream in(data->data(kMimeType));
    quint64 window = 0;
    qint32 group = 0;
    quint32 count = 0;
    in >> window >> group >> count;
    // The count is checked before the reserve, so damaged data cannot ask for a huge allocation.
    if (in.status() != QDataStream::Ok || count > kMaxIndexes)
        return std::nullopt;
    PhotoDragData drag;
    drag.window = window;
    drag.group = group;
    drag.indexes.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        qint32 index = -1;
        in >> index;
        // Data that ends early or holds a negative index yields no drag at all, not a partial one.
        if (in.status() != QDataStream::Ok || index < 0)
            return std::nullopt;
        drag.indexes.push_back(index);
    }
    return drag;
}
