#pragma once

#include <QImage>
#include <QPoint>

#include <map>
#include <optional>

class QCursor;

// The mouse cursor of each hit code the modes compute: its cursor id, its
// 32 x 32 picture (resources/pictures/cursor-<id>.png) and its hot spot.
// Hit code -1 keeps the cursor as it is; a code without row shows the arrow.
// The program's table is row kRow of ProgramStatics; its pictures are loaded
// on first use.
class HitCursorTable {
public:
    static constexpr int kRow = 4;
    // The cursor id of hit code -1: no cursor change.
    static constexpr int kKeepCursor = -1;

    struct Row {
        int cursorId;
        QPoint hotSpot;
    };

    // The program's table; null outside main()'s ProgramStatics.
    static HitCursorTable* Instance();
    // The row of a hit code; nothing for a code the table does not know.
    static std::optional<Row> FindRow(int hitCode);
    // The picture of a cursor id, loaded once; a null image for an id
    // without picture.
    const QImage& GetPicture(int cursorId);
    // The cursor the hit code shows; nothing for a code that keeps the
    // cursor. Only on the user-interface thread.
    std::optional<QCursor> GetCursor(int hitCode);

private:
    std::map<int, QImage> pictures_;
};
