#pragma once

#include <QImage>
#include <QPoint>

#include <map>
#include <optional>

class CFLViewServices;
class QCursor;

// The mouse cursor of each hit code the modes compute: its cursor id, its
// 32 x 32 picture (resources/pictures/cursor-<id>.png) and its hot spot.
// Hit code -1 (as any negative code) keeps the cursor as it is; a code
// without row shows the arrow.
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
    // Sets the hit code's cursor from the program's table on the window;
    // false without window or table and for a code that keeps the cursor.
    static bool ShowCursor(int hitCode, CFLViewServices* window);

private:
    std::map<int, QImage> pictures_;
};
