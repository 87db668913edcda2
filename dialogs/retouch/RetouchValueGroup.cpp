/*
 * Keeps a slider and a number edit in step and reports user changes through one handler. The
 * slider holds the value that Value returns, while the edit may for a time hold text that is
 * incomplete or out of range. Validate checks that text, so it has to be called before the value
 * is relied on as what the user typed. SetValue updates both controls with the slider's signal
 * blocked.
 */
#include "dialogs/retouch/RetouchValueGroup.h"

#include "common/NumberTexts.h"
#include "common/UserMessages.h"
#include "widgets/NumberSpinBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kTickInterval = 10;

// The number at the start of the text, as the edits have always read it:
// "12x" is 12, a text without digits 0.
int LeadingNumber(const QString& text) { return std::atoi(text.toStdString().c_str()); }

}  // namespace

RetouchValueGroup::RetouchValueGroup(const Setup& setup, QWidget* parent)
    : QGroupBox(setup.title, parent)
    , minimum_(setup.minimum)
    , maximum_(setup.maximum)
{
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QString::number(setup.sliderId));
    slider_->setRange(setup.minimum, setup.maximum);
    slider_->setTickInterval(kTickInterval);
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setValue(0);
    edit_ = new NumberSpinBox(this);
    edit_->setObjectName(QString::number(setup.editId));
    edit_->SetMaxLength(setup.maxLength);
    edit_->SetText(QStringLiteral("0"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(setup.leftLabel, this), 0, 0);
    layout->addWidget(slider_, 0, 1);
    layout->addWidget(new QLabel(setup.rightLabel, this), 0, 2);
    layout->addWidget(edit_, 0, 3);

    connect(slider_, &QSlider::valueChanged, this, &RetouchValueGroup::OnSliderMoved);
    edit_->SetStepHandler([this](int steps) { OnStep(steps); });
    connect(edit_, &NumberSpinBox::TextEdited, this, &RetouchValueGroup::OnTextEdited);
}

void RetouchValueGroup::SetChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }

int RetouchValueGroup::Value() const { return slider_->value(); }

void RetouchValueGroup::SetValue(int value)
{
    // Unblocked, the slider would run OnSliderMoved, and a value set by the dialog would reach the
    // handler like a user's change.
    const QSignalBlocker block(slider_);
    slider_->setValue(value);
    edit_->SetText(QString::number(value));
}

void RetouchValueGroup::EnableControls(bool enabled)
{
    slider_->setEnabled(enabled);
    edit_->setEnabled(enabled);
}

bool RetouchValueGroup::Validate(int messageId) const
{
    const QString text = edit_->Text();
    // A range that starts below 0 decides that a sign is accepted in the text.
    const bool signedRange = minimum_ < 0;
    const std::string typed = text.toStdString();
    const bool isNumber = signedRange ? IsSignedNumberText(typed) : IsUnsignedNumberText(typed);
    if (isNumber) {
        const int value = LeadingNumber(text);
        // The slider cannot stand in for this test, because it was already clamped: for 150 it
        // reads 100.
        if (value >= minimum_ && value <= maximum_)
            return true;
    }
    UserMessages::ShowWarning(messageId, nullptr);
    edit_->setFocus();
    edit_->selectAll();
    return false;
}

int RetouchValueGroup::Clamp(int value) const { return std::clamp(value, minimum_, maximum_); }

void RetouchValueGroup::OnSliderMoved(int position)
{
    edit_->SetText(QString::number(position));
    Changed();
}

void RetouchValueGroup::OnStep(int steps)
{
    // Steps count from the text and stop at the range: 98 with 5 steps becomes 100, and 12x with
    // one step becomes 13.
    SetValue(Clamp(LeadingNumber(edit_->Text()) + steps));
    // SetValue raised no slider signal, so the handler has to be called here.
    Changed();
}

void RetouchValueGroup::OnTextEdited(const QString& text)
{
    // An empty edit or a lone minus sign is a number still being typed.
    if (text.isEmpty() || text == QLatin1String("-"))
        return;
    // Blocking keeps OnSliderMoved from rewriting the edit during typing. Text 150 puts the slider
    // at 100 but stays in the edit.
    const QSignalBlocker block(slider_);
    slider_->setValue(Clamp(LeadingNumber(text)));
    Changed();
}

void RetouchValueGroup::Changed()
{
    // Until a handler is set, changes still update the controls and are reported to no one.
    if (onChange_)
        onChange_();
}
