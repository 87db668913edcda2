#pragma once

#include "output/cd/CdSourcePath.h"
#include "output/dialogs/cd/CdFileChooser.h"

#include <QString>
#include <QWidget>

class CFLThumbnailButton;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Aangepaste laadafbeelding" of the write-to-CD settings: no picture while
// the CD's player loads, or a JPEG file of the user's own, with its preview.
// The staging reads the choice and the path.
class CFLPgCdCustomLoadingImage : public QWidget {
    Q_OBJECT
public:
    // The most characters a path may have.
    static constexpr int kMaxPathCharacters = kCdSourcePathMaxCharacters;

    explicit CFLPgCdCustomLoadingImage(QWidget* parent = nullptr);

    // 0 no loading image, 1 an image file.
    int IsCustomImage() const { return choice_; }
    // With an image file chosen: the path box names an existing file. An
    // empty box fails without a message; otherwise the first broken rule is
    // shown and the box gets the focus with its text selected.
    bool ValidatePath();
    // The path box's file when an image file is chosen and it exists;
    // otherwise empty.
    QString GetImagePath() const;
    // The text of the path box, as typed.
    QString GetPathText() const;

    void SetFileChooser(CdFileChooser chooser) { chooseFile_ = std::move(chooser); }

    void OnNone();
    void OnUseImageFile();
    void OnBrowse();
    void OnChangePath();

private:
    // The message of the first rule the path breaks; 0 when it passes.
    static int CheckPath(const QString& path);
    void ShowPreview(const QString& path);
    void EnablePath(bool on);
    void FocusPath();

    int choice_ = 0;
    // The path last taken from "Bladeren...".
    QString imagePath_;
    QRadioButton* none_;
    QRadioButton* useFile_;
    QLineEdit* path_;
    QPushButton* browse_;
    CFLThumbnailButton* preview_;
    CdFileChooser chooseFile_;
};
