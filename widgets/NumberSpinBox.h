#pragma once

#include <QAbstractSpinBox>
#include <QString>

#include <functional>

// An edit with an up-down pair whose text is the value. Unlike QSpinBox it
// neither clamps typed text nor refuses an empty box, so a dialog can show
// its own message for a number out of range and keep a mixed state empty.
// The arrows only report the step; the owner keeps its own step, clamp and
// refusal rules in the step handler (the up arrow reports +1).
class NumberSpinBox : public QAbstractSpinBox {
    Q_OBJECT
public:
    using StepHandler = std::function<void(int steps)>;

    explicit NumberSpinBox(QWidget* parent = nullptr);

    // Typed text may hold only these characters; digits and '-' by default.
    void SetAllowedCharacters(const QString& characters);
    void SetMaxLength(int length);
    void SetStepHandler(StepHandler handler);

    QString Text() const;
    // Sets the text without reporting it as edited.
    void SetText(const QString& text);

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void stepBy(int steps) override;
    // Wide enough for as many characters as the box takes (six without a
    // limit), the widest of them: a value never hides behind the arrows.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user changed the text by typing or pasting.
    void TextEdited(const QString& text);

protected:
    StepEnabled stepEnabled() const override;

private:
    QString allowed_ = QStringLiteral("-0123456789");
    StepHandler onStep_;
};
