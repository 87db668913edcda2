#pragma once

#include "library/browsers/CFLInfoWnd.h"

// The paper size, last change and number of photos of a page template of
// the work palette. The size is in page units (0.01 mm) and shows in
// millimetres, or in inches when `unitType` is 0.
class CFLPageTemplateInfoWnd : public CFLInfoWnd {
    Q_OBJECT

public:
    CFLPageTemplateInfoWnd(int width, int height, const QString& date, int imageCount, int unitType);
    ~CFLPageTemplateInfoWnd() override;

    // "210.0 mm  x  297.0 mm", "8.27 in  x  11.69 in"; "-" when a side is 0.
    static QString PaperSizeText(int width, int height, int unitType);
};
