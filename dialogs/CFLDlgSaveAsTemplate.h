#pragma once

#include "dialogs/CFLDlgSaveAsJob.h"

class QRadioButton;

// Save as template: all pages of the job to a set template (".STF", mode 2)
// or the current page to a page template (".PTF", mode 3), with the
// template's customer name and comment. Any existing entry of the chosen
// name is refused: a silent refusal would look like a dead button.
class CFLDlgSaveAsTemplate : public CFLDlgSaveAsJob {
    Q_OBJECT
public:
    static constexpr int kSetTemplate = 2;
    static constexpr int kPageTemplate = 3;

    CFLDlgSaveAsTemplate(const std::string& initialPath, const QString& fileName, const QString& customerName,
                         const QString& comment, int convertMode, QWidget* parent = nullptr);

    int GetConvertMode() const { return convertMode_; }
    // Checks the radio button of the mode: 2 the set template, any other the
    // page template.
    void SetConvertMode(int mode);

protected:
    // Ends in ".STF", case ignored.
    bool IsContainerPath(const std::string& path) const override;
    int OnFileNameOK() override;

private:
    int convertMode_;
    QRadioButton* setTemplateRadio_;
    QRadioButton* pageTemplateRadio_;
};
