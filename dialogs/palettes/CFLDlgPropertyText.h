#pragma once

#include "dialogs/palettes/CFLDlgPropertyPalette.h"
#include "dialogs/palettes/OnePalette.h"

class CFLColorButton;
class CFLFontComboBox;
class CFLFontTable;
class QButtonGroup;
class QComboBox;
class QToolButton;

// The "Tekst" palette: face, size, colour, style and alignment of text
// frames, always applied together as one text style. Unlike the other
// palettes it is made hidden with the main window, as
// `Create(controller, fonts)` (the font table stays the caller's), and the
// Venster menu and the text mode only show it.
class CFLDlgPropertyText : public CFLDlgPropertyPalette, public OnePalette<CFLDlgPropertyText> {
    Q_OBJECT
public:
    // Shows the palette without taking the focus from the view and refreshes
    // it; NULL when it was never created, for showing never makes it.
    static CFLDlgPropertyText* ShowInstance();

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
    // The palette lives as long as the main window, so its place is kept
    // each time it goes out of sight as well.
    void hideEvent(QHideEvent* event) override;

private:
    friend class OnePalette<CFLDlgPropertyText>;
    CFLDlgPropertyText(CFLJobController& controller, const CFLFontTable* fonts);
    void ShowStyle();
    void SetControlsEnabled(bool enabled);
    // The size typed, or 0 after telling the user it is out of range.
    int ReadSize();

    CFLFontComboBox* font_ = nullptr;
    QComboBox* size_ = nullptr;
    CFLColorButton* color_ = nullptr;
    QToolButton* bold_ = nullptr;
    QToolButton* italic_ = nullptr;
    QToolButton* underline_ = nullptr;
    QButtonGroup* align_ = nullptr;
};
