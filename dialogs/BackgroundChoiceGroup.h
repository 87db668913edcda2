#pragma once

#include <QWidget>

#include <functional>
#include <string>

struct BgInfo;
class CFLColorButton;
class QCheckBox;
class QColorDialog;
class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The design-background choice of the dialogs that make or add pages: none,
// a colour, or an image file with its placement. It tells its dialog when OK
// may be pressed: always, except for an image whose path does not name an
// existing picture file of a kind the program reads.
class BackgroundChoiceGroup : public QWidget {
    Q_OBJECT

public:
    // Run the colour and file dialogs (exec() unless replaced); the group
    // takes the choice after QDialog::Accepted.
    using ColourDialogRunner = std::function<int(QColorDialog& dialog)>;
    using FileDialogRunner = std::function<int(QFileDialog& dialog)>;

    // `lastFolderKey`: the settings key whose LastFolder the Browse button
    // starts in and updates.
    BackgroundChoiceGroup(QWidget* parent, std::string lastFolderKey);
    ~BackgroundChoiceGroup() override;

    bool IsOkAllowed() const { return okAllowed_; }
    // Refuses an image path too long to keep (the message shown, the path
    // selected for correcting); true when there is none.
    bool AcceptPathLength();
    // The record reset, then kBgNone with the box off, the image and its
    // placement, or the colour.
    void GetBackgroundInfo(BgInfo* out) const;

    void SetColourDialogRunner(ColourDialogRunner runner) { runColourDialog_ = std::move(runner); }
    void SetFileDialogRunner(FileDialogRunner runner) { runFileDialog_ = std::move(runner); }

signals:
    void OkAllowedChanged(bool allowed);

private:
    void BuildLayout();
    void UpdateControls();
    void CheckPath();
    void SetOkAllowed(bool allowed);
    void ChooseColour();
    void BrowseImage();

    std::string lastFolderKey_;
    bool okAllowed_ = true;
    ColourDialogRunner runColourDialog_;
    FileDialogRunner runFileDialog_;

    QCheckBox* useBox_ = nullptr;
    QRadioButton* colourRadio_ = nullptr;
    QRadioButton* imageRadio_ = nullptr;
    CFLColorButton* colourButton_ = nullptr;
    QLabel* fileLabel_ = nullptr;
    QLineEdit* pathEdit_ = nullptr;
    QPushButton* browseButton_ = nullptr;
    QLabel* placementLabel_ = nullptr;
    QComboBox* placementBox_ = nullptr;
};
