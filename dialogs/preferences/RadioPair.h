#pragma once

#include <QString>

#include <functional>

class QGroupBox;
class QRadioButton;
class QWidget;

// A titled group of two exclusive radio buttons, as the preference pages
// show their yes-or-no settings. The buttons carry their control ids as
// object names.
class RadioPair {
public:
    struct Choice {
        int id;
        QString text;
    };

    RadioPair(QWidget* page, const QString& title, const Choice& first, const Choice& second);

    QGroupBox* Group() const { return group_; }
    QRadioButton* First() const { return first_; }
    QRadioButton* Second() const { return second_; }
    bool IsFirstChecked() const;
    // Checks the first button when `first`, else the second.
    void Select(bool first) const;
    // Calls `handler` whenever the user clicks either button.
    void OnClick(QWidget* receiver, const std::function<void()>& handler) const;

private:
    QGroupBox* group_;
    QRadioButton* first_;
    QRadioButton* second_;
};
