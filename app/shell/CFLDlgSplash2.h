#pragma once

#include <QWidget>

// The start picture with the version as a window of its own, shown while the
// program starts when the start dialog is switched off.
class CFLDlgSplash2 : public QWidget {
    Q_OBJECT

public:
    CFLDlgSplash2();
    ~CFLDlgSplash2() override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
