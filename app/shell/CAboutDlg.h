#pragma once

#include <QDialog>

class QLabel;

// The About box: the program's name and its installed version.
class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    ~CAboutDlg() override;

    QString GetVersionText() const;

private:
    QLabel* version_ = nullptr;
};
