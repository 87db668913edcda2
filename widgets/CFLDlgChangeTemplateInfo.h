#pragma once

#include "widgets/ChangeInfoDialog.h"

// Name, customer name and comment of a set template (dialog 140). The name
// must be free: typing the template's own name again disables OK, as its
// folder exists. Enter in the comment presses OK.
class CFLDlgChangeTemplateInfo : public ChangeInfoDialog {
    Q_OBJECT
public:
    explicit CFLDlgChangeTemplateInfo(int captionId, QWidget* parent = nullptr);

protected:
    void CheckTypedName(const QString& typed) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
