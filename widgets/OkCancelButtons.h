#pragma once

#include <QDialogButtonBox>

class QDialog;
class QPushButton;

// The "OK" and "Annuleren" buttons of the program's small dialogs, OK the
// default, bound to the dialog's accept() and reject().
class OkCancelButtons : public QDialogButtonBox {
    Q_OBJECT
public:
    explicit OkCancelButtons(QDialog* dialog);

    QPushButton* Ok() const { return ok_; }

private:
    QPushButton* ok_;
};
