#pragma once

#include "output/OutputPageList.h"

#include <QString>
#include <QWidget>

class CFLJobController;
class QComboBox;
class QLineEdit;
class QRadioButton;

// The pages of a print or an export, as two groups of controls: all pages,
// a range text, the current page or the marked pages; then every one, the
// even or the odd ones of them. The range text is only open while the range
// is chosen.
class PageChoice : public QWidget {
    Q_OBJECT

public:
    // The dialogs' own texts, each with its accelerator where it has one.
    struct Texts {
        const char* pagesGroup;
        const char* all;
        const char* range;
        const char* current;
        const char* marked;
        const char* subsetGroup;
    };

    // The pages are those of `controller`'s job, which outlives the choice.
    PageChoice(const Texts& texts, const CFLJobController& controller, QWidget* parent);

    // Chooses as the PageRangeFlags say (range, else current, else marked,
    // else all; odd, else even, else every) with an empty range text.
    void SetFlags(int flags);
    // One selection bit and one subset bit.
    int ChosenFlags() const;
    QString GetRangeText() const;

    // The chosen pages of the controller's job, into *pages; true when there is at
    // least one. When not, warns (20040) and puts the focus on the control to
    // correct: the subset when it removed every page of a valid selection,
    // else the selection.
    bool CheckPages(OutputPageList* pages) const;

private:
    void OnRangeOther();
    void OnRangeText();
    QWidget* ChosenRangeControl() const;

    const CFLJobController& controller_;
    QRadioButton* allButton_ = nullptr;
    QRadioButton* rangeButton_ = nullptr;
    QLineEdit* rangeEdit_ = nullptr;
    QRadioButton* currentButton_ = nullptr;
    QRadioButton* markedButton_ = nullptr;
    QComboBox* subsetList_ = nullptr;
};
