/*
 * Keeps the line edit's text as the value and leaves its meaning to the owner. validate judges
 * typing by length and characters alone, and stepBy passes arrow steps to the handler. The allowed
 * characters and the maximum length also determine the width, so changing either asks for a new
 * layout.
 */
#include "widgets/NumberSpinBox.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include <algorithm>

namespace {

// What a line edit keeps free beside its text, on each side.
constexpr int kLineEditTextMargin = 2;

}  // namespace

NumberSpinBox::NumberSpinBox(QWidget* parent)
    : QAbstractSpinBox(parent)
{
    // The text is the value: a focus change must not rewrite it.
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    // textEdited comes from the user's changes and not from setText, which is what keeps SetText
    // silent.
    connect(lineEdit(), &QLineEdit::textEdited, this, &NumberSpinBox::TextEdited);
}

void NumberSpinBox::SetAllowedCharacters(const QString& characters)
{
    allowed_ = characters;
    updateGeometry();
}

void NumberSpinBox::SetMaxLength(int length)
{
    lineEdit()->setMaxLength(length);
    updateGeometry();
}

QSize NumberSpinBox::sizeHint() const
{
    QSize hint = QAbstractSpinBox::sizeHint();
    return hint.expandedTo(minimumSizeHint());
}

QSize NumberSpinBox::minimumSizeHint() const
{
    constexpr int kUnlimitedShows = 6;
    // A line edit's own limit when nobody set one.
    constexpr int kNoLimit = 32767;
    const int length = lineEdit()->maxLength() >= kNoLimit ? kUnlimitedShows : lineEdit()->maxLength();
    const QFontMetrics metrics(font());
    int widest = 0;
    for (const QChar c : allowed_)
        widest = std::max(widest, metrics.horizontalAdvance(c));
    // The line edit's own frame and text margins come on top of the text.
    const QMargins margins = lineEdit()->textMargins();
    // With a widest character of 8 pixels, six characters and no text margins this is 48 + 4 = 52;
    // the style then adds the frame and arrows.
    const int text = widest * length + margins.left() + margins.right() + 2 * kLineEditTextMargin;
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    const QSize contents(text, lineEdit()->sizeHint().height());
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, contents, this).expandedTo(
        QAbstractSpinBox::minimumSizeHint());
}

void NumberSpinBox::SetStepHandler(StepHandler handler) { onStep_ = std::move(handler); }

QString NumberSpinBox::Text() const { return lineEdit()->text(); }

void NumberSpinBox::SetText(const QString& text) { lineEdit()->setText(text); }

QValidator::State NumberSpinBox::validate(QString& input, int&) const
{
    if (input.size() > lineEdit()->maxLength())
        return QValidator::Invalid;
    // An empty text skips the loop and is acceptable. Order is not checked, so "5-3" passes too
    // and the owner must still parse the text.
    for (const QChar c : input) {
        if (!allowed_.contains(c))
            return QValidator::Invalid;
    }
    return QValidator::Acceptable;
}

void NumberSpinBox::fixup(QString&) const {}

void NumberSpinBox::stepBy(int steps)
{
    // Without a handler the arrows change nothing.
    if (onStep_)
        onStep_(steps);
}

QAbstractSpinBox::StepEnabled NumberSpinBox::stepEnabled() const
{
    if (isReadOnly() || !isEnabled())
        return StepNone;
    // Both arrows stay enabled at any value, since the limits are known only to the owner.
    return StepUpEnabled | StepDownEnabled;
}
