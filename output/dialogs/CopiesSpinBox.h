#pragma once

#include <QAbstractSpinBox>

// The copies field with its arrows: typing takes any digits, so that a count
// out of range reaches the dialog's check, while the arrows keep to
// 1..kMaxCopies.
class CopiesSpinBox : public QAbstractSpinBox {
    Q_OBJECT

public:
    static constexpr int kMaxCopies = 99;

    explicit CopiesSpinBox(QWidget* parent = nullptr);

    // *ok is false for an empty field or a number too large for an int.
    int Value(bool* ok) const;
    void SetValue(int value);
    // The count, when the field holds one within 1..kMaxCopies; otherwise
    // warns (20041) and takes the focus, and the answer is 0.
    int CheckedValue();
    // Warns that the count must be typed again and takes the focus.
    void Refuse();

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

protected:
    StepEnabled stepEnabled() const override;
};
