/*
 * Builds the check boxes, colour swatches and number edits that palettes share, and converts
 * between record colours and Qt colours. The builders attach the common behaviour as connections
 * owned by the new control, so these end with it, and the helpers then fill, read or refuse what
 * the control holds.
 */
#include "dialogs/palettes/PaletteControls.h"

#include "common/UserMessages.h"
#include "dialogs/palettes/ColorChooser.h"
#include "widgets/CFLColorButton.h"
#include "widgets/NumberSpinBox.h"

#include <QCheckBox>
#include <QLocale>

#include <cstdint>

namespace palette_controls {

QCheckBox* NewCheck(const QString& text, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    // Qt emits clicked after a user's click and not for setCheckState, so ShowCheck does not set
    // this off. Clicking a partly checked box makes it checked first; later clicks then switch
    // between on and off.
    QObject::connect(box, &QCheckBox::clicked, box, [box] { box->setTristate(false); });
    return box;
}

void ShowCheck(QCheckBox* box, bool mixed, bool on)
{
    // Passing false also ends the third state left by an earlier mixed selection.
    box->setTristate(mixed);
    box->setCheckState(mixed ? Qt::PartiallyChecked : (on ? Qt::Checked : Qt::Unchecked));
}

bool IsOnForApply(const QCheckBox* box) { return box->checkState() != Qt::Unchecked; }

QColor ToColor(const ColorRGB& colour)
{
    // Each cast keeps the low eight bits, so QColor gets channels within 0 to 255.
    return QColor(std::uint8_t(colour.red), std::uint8_t(colour.green), std::uint8_t(colour.blue));
}

ColorRGB FromColor(const QColor& colour)
{
    return ColorRGB{std::int16_t(colour.red()), std::int16_t(colour.green()), std::int16_t(colour.blue())};
}

void SetSwatch(CFLColorButton* button, const QColor& colour)
{
    button->SetColor(colour);
    button->update();
}

CFLColorButton* NewColorButton(QWidget* parent, const QColor& initial)
{
    auto* button = new CFLColorButton(parent);
    button->SetColor(initial);
    // A swatch is never the default button: Enter applies the palette.
    button->setAutoDefault(false);
    QObject::connect(button, &CFLColorButton::clicked, button, [button] {
        // A separate variable, so that a cancelled question leaves the swatch as it was.
        QColor chosen;
        if (ColorChooser::Ask(button->window(), button->GetColor(), &chosen))
            SetSwatch(button, chosen);
    });
    return button;
}

NumberSpinBox* NewNumberBox(QWidget* parent, int maxLength, NumberForm form)
{
    auto* box = new NumberSpinBox(parent);
    box->SetMaxLength(maxLength);
    // The set names characters, not their order or the number's range, so a palette still has to
    // check the value when it applies.
    QString allowed = QStringLiteral("0123456789");
    if (form != NumberForm::kWhole)
        allowed += QLocale::system().decimalPoint();
    // The signed form has passed the test above too, so it gets both the separator and the minus
    // sign.
    if (form == NumberForm::kSignedDecimal)
        allowed += QLatin1Char('-');
    box->SetAllowedCharacters(allowed);
    return box;
}

void RefuseEntry(int stringId, NumberSpinBox* edit)
{
    // The message comes first, so that focus and selection are set last, ready for typing.
    UserMessages::ShowWarning(stringId, nullptr);
    edit->setFocus();
    edit->selectAll();
}

}  // namespace palette_controls
