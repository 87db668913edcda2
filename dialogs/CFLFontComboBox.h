#pragma once

#include "platform/gfx/CFLBitmap.h"

#include <QComboBox>

#include <cstdint>

class CFLFontTable;

// The text palette's font list: one item per family of the font table, in
// its order, each drawn after the TrueType mark (picture 397). An item's
// data is its family's index in the table.
class CFLFontComboBox : public QComboBox {
    Q_OBJECT

public:
    static constexpr int kTrueTypeMark = 397;

    // The table stays the caller's; NULL gives an empty list.
    explicit CFLFontComboBox(const CFLFontTable* table, QWidget* parent = nullptr);

    void FillFontList();
    // The default that new text takes (the Japanese one only on a Japanese
    // system); item 0 when that family is not listed or there is no table.
    void SelectDefaultFont();
    // No item is selected for a name the table does not list.
    void SelectFontByName(const QString& faceName);
    // False for an index out of range or without table; each given output
    // is filled.
    bool GetItemFont(int index, QString* faceName, std::uint8_t* charSet, int* fontType) const;

    const CFLFontTable* GetTable() const { return table_; }
    const CFLBitmap& GetMark() const { return mark_; }

private:
    const CFLFontTable* table_;
    CFLBitmap mark_;
};
