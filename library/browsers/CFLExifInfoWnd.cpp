/*
 * Builds one row for each value of PhotoInfoValues and passes the rows to the base window with
 * this window's layout numbers.
 */
#include "library/browsers/CFLExifInfoWnd.h"

#include "common/StringTable.h"
#include "library/database/ImageInfoRecord.h"
#include "library/selection/PhotoInfoValues.h"

namespace {

constexpr int kExifLabelSpaces = 30;
constexpr int kExifValueRight = 278;
constexpr int kExifWidth = 302;

std::vector<CFLInfoWnd::Row> ExifRows(const ImageFileInfo& info, const QString& path)
{
    const PhotoInfoValues shown = PhotoInfoValues::For(info, path.toStdString());
    std::vector<CFLInfoWnd::Row> rows;
    // The label ids run on from kFirstLabel in the order of the values, so both share the index i.
    for (int i = 0; i < PhotoInfoValues::kCount; ++i)
        rows.push_back({LoadString(PhotoInfoValues::kFirstLabel + i), shown.values[i]});
    return rows;
}

}  // namespace

CFLExifInfoWnd::CFLExifInfoWnd(const ImageFileInfo& info, const QString& path)
    : CFLInfoWnd(ExifRows(info, path), kExifLabelSpaces, kExifValueRight, kExifWidth)
{
}

CFLExifInfoWnd::~CFLExifInfoWnd() = default;
