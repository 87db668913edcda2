#include "view/window/HitCursorTable.h"

#include "common/ProgramStatics.h"
#include "view/proxy/CFLViewServices.h"

#include <QCursor>
#include <QPixmap>
#include <QString>

#include <array>

namespace {

const bool g_registered =
    ProgramStatics::RegisterRow(HitCursorTable::kRow, ProgramStatics::MakeFactory<HitCursorTable>());

struct TableRow {
    int hitCode;
    HitCursorTable::Row row;
};

// Size handles by edge (0 to 3), move, rotate, text curve, pointing, the
// shape modes' cross and text bar, and the hand mode's two hands.
constexpr std::array<TableRow, 13> kCursorRows{{
    {-1, {HitCursorTable::kKeepCursor, {0, 0}}},
    {0, {214, {25, 6}}},
    {1, {210, {23, 4}}},
    {2, {213, {6, 6}}},
    {3, {212, {4, 8}}},
    {10, {225, {5, 0}}},
    {12, {211, {9, 9}}},
    {13, {216, {5, 0}}},
    {14, {1105, {5, 0}}},
    {15, {387, {7, 7}}},
    {16, {388, {7, 12}}},
    {17, {438, {15, 15}}},
    {18, {439, {15, 15}}},
}};

}  // namespace

HitCursorTable* HitCursorTable::Instance()
{
    ProgramStatics* statics = ProgramStatics::Current();
    return g_registered && statics ? statics->Row<HitCursorTable>(kRow) : nullptr;
}

std::optional<HitCursorTable::Row> HitCursorTable::FindRow(int hitCode)
{
    for (const TableRow& entry : kCursorRows) {
        if (entry.hitCode == hitCode)
            return entry.row;
    }
    return std::nullopt;
}

const QImage& HitCursorTable::GetPicture(int cursorId)
{
    auto found = pictures_.find(cursorId);
    if (found == pictures_.end()) {
        QImage picture;
        if (cursorId >= 0)
            picture = QImage(QStringLiteral(":/folimo/pictures/cursor-%1.png").arg(cursorId));
        found = pictures_.emplace(cursorId, picture).first;
    }
    return found->second;
}

std::optional<QCursor> HitCursorTable::GetCursor(int hitCode)
{
    // No hit at all: the cursor stays whatever the window shows.
    if (hitCode < 0)
        return std::nullopt;
    const std::optional<Row> row = FindRow(hitCode);
    // A code the modes compute but the table lacks would name no picture;
    // the arrow at least shows where the mouse is.
    if (!row)
        return QCursor(Qt::ArrowCursor);
    if (row->cursorId == kKeepCursor)
        return std::nullopt;
    const QImage& picture = GetPicture(row->cursorId);
    if (picture.isNull())
        return QCursor(Qt::ArrowCursor);
    return QCursor(QPixmap::fromImage(picture), row->hotSpot.x(), row->hotSpot.y());
}

bool HitCursorTable::ShowCursor(int hitCode, CFLViewServices* window)
{
    HitCursorTable* table = Instance();
    const std::optional<QCursor> cursor = table && window ? table->GetCursor(hitCode) : std::nullopt;
    if (!cursor)
        return false;
    window->SetViewCursor(*cursor);
    return true;
}
