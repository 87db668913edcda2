#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class QMimeData;

// What a drag of photos from the photo selection window's list carries: the
// window it comes from, the group the list shows and the dragged photos'
// indexes in that group, lowest first. The type is the program's own, so no
// other program's drag is taken for one, and the window mark makes each
// window take only its own list's drags.
struct PhotoDragData {
    static const QString kMimeType;

    std::uint64_t window = 0;
    int group = 0;
    std::vector<int> indexes;

    // The indexes are sorted and made unique.
    QMimeData* ToMimeData() const;
    // Nothing for data of another type or damaged bytes.
    static std::optional<PhotoDragData> FromMimeData(const QMimeData* data);
};
