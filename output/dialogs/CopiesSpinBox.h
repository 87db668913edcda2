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

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

protected:
    StepEnabled stepEnabled() const override;
};
