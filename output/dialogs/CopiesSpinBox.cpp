/*
 * Keeps the count as plain text in the line edit, so a wrong entry can stand until CheckedValue
 * refuses it.
 */
#include "output/dialogs/CopiesSpinBox.h"

#include "common/UserMessages.h"
#include "output/OutputStringIds.h"

#include <QLineEdit>

#include <algorithm>

CopiesSpinBox::CopiesSpinBox(QWidget* parent) : QAbstractSpinBox(parent)
{
    SetValue(1);
}

int CopiesSpinBox::Value(bool* ok) const
{
    return text().toInt(ok);
}

void CopiesSpinBox::SetValue(int value)
{
    lineEdit()->setText(QString::number(value));
}

int CopiesSpinBox::CheckedValue()
{
    bool ok = false;
    const int value = Value(&ok);
    if (ok && value >= 1 && value <= kMaxCopies)
        return value;
    Refuse();
    return 0;
}

void CopiesSpinBox::Refuse()
{
    UserMessages::ShowWarning(kStringInvalidCopies, "Voer opnieuw het aantal exemplaren in, tussen 1 en 99.");
    setFocus();
}

void CopiesSpinBox::stepBy(int steps)
{
    // A field that holds no number steps from 0, so the first step lands on 1.
    bool ok = false;
    const int value = Value(&ok);
    // The wider sum cannot overflow for a huge typed number. A typed 150 stepped down once gives
    // 149, which the clamp brings to 99.
    const long long next = static_cast<long long>(ok ? value : 0) + steps;
    SetValue(static_cast<int>(std::clamp<long long>(next, 1, kMaxCopies)));
}

QValidator::State CopiesSpinBox::validate(QString& input, int&) const
{
    // An empty field passes too, so the user can clear it before typing; a minus sign or a space
    // is rejected.
    const bool digits = std::all_of(input.cbegin(), input.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return digits ? QValidator::Acceptable : QValidator::Invalid;
}

QAbstractSpinBox::StepEnabled CopiesSpinBox::stepEnabled() const
{
    // Both arrows stay on at 1 and 99, where the clamp holds the value.
    return StepUpEnabled | StepDownEnabled;
}
