#pragma once

#include <QWidget>

// The square where the two rulers meet: only their background.
class CFLRulerCornerView : public QWidget {
    Q_OBJECT

public:
    explicit CFLRulerCornerView(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
