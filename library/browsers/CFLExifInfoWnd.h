#pragma once

#include "library/browsers/CFLInfoWnd.h"

struct ImageFileInfo;

// The facts of a photo of the work palette: its name, dates, format, sizes,
// maker and colour profile, read from the record's file block and, where the
// block lacks them, from the file at `path` (empty: no file is read).
class CFLExifInfoWnd : public CFLInfoWnd {
    Q_OBJECT

public:
    CFLExifInfoWnd(const ImageFileInfo& info, const QString& path);
    ~CFLExifInfoWnd() override;
};
