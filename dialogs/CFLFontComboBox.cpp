/*
 * Lists the font table's families in a combo box and turns a chosen item back into a family's
 * name, character set and type. Each item carries its table index as data, and selecting, reading
 * and painting go through that index, not the row. The constructor leaves the list empty, so
 * FillFontList has to run before a selection can take effect.
 */
#include "dialogs/CFLFontComboBox.h"

#include "common/CFLFontTable.h"
#include "common/DefaultLogFont.h"
#include "dialogs/FontItemDelegate.h"

CFLFontComboBox::CFLFontComboBox(const CFLFontTable* table, QWidget* parent) : QComboBox(parent), table_(table)
{
    // Each combo keeps its own mark, so a second one draws it as well.
    mark_.LoadTransparent(kTrueTypeMark);
    setItemDelegate(new FontItemDelegate(*this));
}

void CFLFontComboBox::FillFontList()
{
    clear();
    if (!table_)
        return;
    for (int i = 0; i < table_->GetCount(); ++i)
        addItem(table_->GetFontData(i)->GetFaceName(), i);
}

void CFLFontComboBox::SelectDefaultFont()
{
    if (count() == 0)
        return;
    const int wanted = table_ ? table_->GetDefaultFontIndex(IsJapaneseSystem()) : -1;
    // findData answers -1 for an index no item carries, so a missing default, like a missing
    // table, ends at item 0.
    const int item = wanted >= 0 ? findData(wanted) : -1;
    setCurrentIndex(item >= 0 ? item : 0);
}

void CFLFontComboBox::SelectFontByName(const QString& faceName)
{
    if (count() == 0)
        return;
    if (!table_) {
        setCurrentIndex(0);
        return;
    }
    const int family = table_->FindFont(faceName);
    setCurrentIndex(family >= 0 ? findData(family) : -1);
}

bool CFLFontComboBox::GetItemFont(int index, QString* faceName, std::uint8_t* charSet, int* fontType) const
{
    if (!table_ || index < 0 || index >= count())
        return false;
    const CFLFontData* family = table_->GetFontData(itemData(index).toInt());
    if (!family)
        return false;
    if (faceName)
        *faceName = family->GetFaceName();
    if (charSet)
        *charSet = family->GetCharSet();
    if (fontType)
        *fontType = family->GetFontType();
    return true;
}
