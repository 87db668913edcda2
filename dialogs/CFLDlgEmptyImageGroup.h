#pragma once

#include <QDialog>

class QCheckBox;

// Asks whether to edit the image group of a job that has none (dialog 173).
// Yes ends with Accepted, No with Rejected; both store the check box, which
// decides whether the question comes again.
class CFLDlgEmptyImageGroup : public QDialog {
    Q_OBJECT
public:
    explicit CFLDlgEmptyImageGroup(QWidget* parent = nullptr);

private:
    void Answer(bool yes);

    QCheckBox* askAgain_;
};
