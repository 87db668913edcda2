#include "widgets/NumberSpinBox.h"

#include <QLineEdit>

NumberSpinBox::NumberSpinBox(QWidget* parent)
    : QAbstractSpinBox(parent)
{
    // The text is the value: a focus change must not rewrite it.
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    connect(lineEdit(), &QLineEdit::textEdited, this, &NumberSpinBox::TextEdited);
}

void NumberSpinBox::SetAllowedCharacters(const QString& characters) { allowed_ = characters; }

void NumberSpinBox::SetMaxLength(int length) { lineEdit()->setMaxLength(length); }

void NumberSpinBox::SetStepHandler(StepHandler handler) { onStep_ = std::move(handler); }

QString NumberSpinBox::Text() const { return lineEdit()->text(); }

void NumberSpinBox::SetText(const QString& text) { lineEdit()->setText(text); }

QValidator::State NumberSpinBox::validate(QString& input, int&) const
{
    if (input.size() > lineEdit()->maxLength())
        return QValidator::Invalid;
    for (const QChar c : input) {
        if (!allowed_.contains(c))
            return QValidator::Invalid;
    }
    return QValidator::Acceptable;
}

void NumberSpinBox::fixup(QString&) const {}

void NumberSpinBox::stepBy(int steps)
{
    if (onStep_)
        onStep_(steps);
}

QAbstractSpinBox::StepEnabled NumberSpinBox::stepEnabled() const
{
    if (isReadOnly() || !isEnabled())
        return StepNone;
    return StepUpEnabled | StepDownEnabled;
}
