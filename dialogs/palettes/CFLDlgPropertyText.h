#pragma once

#include "dialogs/palettes/CFLDlgPropertyPalette.h"

class CFLColorButton;
class CFLFontComboBox;
class CFLFontTable;
class QButtonGroup;
class QComboBox;
class QToolButton;

// The "Tekst" palette: face, size, colour, style and alignment of text
// frames, always applied together as one text style.
class CFLDlgPropertyText : public CFLDlgPropertyPalette {
    Q_OBJECT
public:
    // Creates the one palette hidden (the font table stays the caller's); it
    // lives until its owner deletes it.
    static CFLDlgPropertyText* Create(const CFLFontTable* fonts);
    // NULL until created and again once destroyed.
    static CFLDlgPropertyText* GetExisting() { return instance_; }
    // Shows the palette without taking the focus from the view and refreshes
    // it; NULL when it was never created.
    static CFLDlgPropertyText* ShowInstance();
    ~CFLDlgPropertyText() override;

    // Reads the capabilities and the style of the selected texts.
    void OnNotify(int code) override;

    // The first size entry holding `size`; -1 when none does.
    static int FindSizeIndex(int size);

    CFLFontComboBox* FontList() const { return font_; }
    QComboBox* SizeList() const { return size_; }
    CFLColorButton* ColorButton() const { return color_; }
    QToolButton* BoldButton() const { return bold_; }
    QToolButton* ItalicButton() const { return italic_; }
    QToolButton* UnderlineButton() const { return underline_; }
    // Alignment 0 left, 1 centred, 2 right, 3 justified.
    QToolButton* AlignButton(int alignment) const;

protected:
    void ApplyValues() override;
    // The work area's bottom-right corner, 250 by 160 pixels in.
    QRect DefaultRect() const override;
    // The palette lives as long as the view, so its place is kept each time
    // it goes out of sight as well.
    void hideEvent(QHideEvent* event) override;

private:
    explicit CFLDlgPropertyText(const CFLFontTable* fonts);
    void ShowStyle();
    void SetControlsEnabled(bool enabled);
    // The size typed, or 0 after telling the user it is out of range.
    int ReadSize();

    inline static CFLDlgPropertyText* instance_ = nullptr;

    CFLFontComboBox* font_ = nullptr;
    QComboBox* size_ = nullptr;
    CFLColorButton* color_ = nullptr;
    QToolButton* bold_ = nullptr;
    QToolButton* italic_ = nullptr;
    QToolButton* underline_ = nullptr;
    QButtonGroup* align_ = nullptr;
};
