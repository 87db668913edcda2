#pragma once

#include <QGroupBox>

#include <functional>

class NumberSpinBox;
class QSlider;

// One value of a retouch dialog: a slider with its end labels and an edit
// with an up-down, kept in step with each other. The slider position is the
// value written; typed text moves the slider (clamped) but stays as typed,
// so that OK can refuse it.
class RetouchValueGroup : public QGroupBox {
    Q_OBJECT
public:
    struct Setup {
        QString title;
        int sliderId = 0;
        int editId = 0;
        int minimum = -100;
        int maximum = 100;
        int maxLength = 4;
        QString leftLabel;
        QString rightLabel;
    };

    RetouchValueGroup(const Setup& setup, QWidget* parent);

    // Called after every change the user makes, with the new value.
    void SetChangeHandler(std::function<void()> handler);

    int Value() const;
    // Moves the slider and writes the edit as "%d".
    void SetValue(int value);
    // The degree controls of the sepia dialog are disabled while no tone is
    // chosen.
    void EnableControls(bool enabled);

    // The edit holds a number within the range that passes the dialog's text
    // check; otherwise shows string `messageId`, selects the edit's text, puts
    // the focus there and answers false.
    bool Validate(int messageId) const;

    QSlider* Slider() const { return slider_; }
    NumberSpinBox* Edit() const { return edit_; }

private:
    void OnSliderMoved(int position);
    void OnStep(int steps);
    void OnTextEdited(const QString& text);
    int Clamp(int value) const;
    void Changed();

    int minimum_;
    int maximum_;
    QSlider* slider_ = nullptr;
    NumberSpinBox* edit_ = nullptr;
    std::function<void()> onChange_;
};
