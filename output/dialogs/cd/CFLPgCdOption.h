#pragma once

#include <QWidget>

class QRadioButton;

// "Optie" of the write-to-CD settings: whether the original photo files go
// onto the CD beside the converted pictures. The staging reads the flag.
class CFLPgCdOption : public QWidget {
    Q_OBJECT
public:
    explicit CFLPgCdOption(QWidget* parent = nullptr);

    // 1 burn the originals, 0 not.
    int BurnOriginals() const { return burnOriginals_; }

    void OnBurnOriginals();
    void OnNoOriginals();

private:
    // The flag changes only by the clicks; the buttons are never read back.
    int burnOriginals_ = 0;
    QRadioButton* noOriginals_;
    QRadioButton* burn_;
};
