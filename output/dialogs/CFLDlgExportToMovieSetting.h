#pragma once

#include "output/media/FLQTMovieCtrl.h"

#include <QDialog>
#include <QStringList>

class CFLFolderTreeDB;
class MoviePathChooser;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct MovieExportChoice;

namespace platform {
class Volumes;
}

// What the movie dialog works through, replaceable in tests.
struct MovieDialogServices {
    // Makes the players of the preview and the music; empty: Qt's.
    FLQTMovieCtrl::PlaybackFactory playback;
    // Null: Qt's file dialogs.
    MoviePathChooser* chooser = nullptr;
    // Null: the system's volumes.
    const platform::Volumes* volumes = nullptr;
};

// The settings of a slide-show movie of a photo group, made by the outside
// movie exporter: the movie file, the transition (with a preview), the order,
// the music and the format. "&Start" checks the choice and the disks,
// converts the photos for the exporter, writes its settings file and starts
// it; the dialog then closes. Every failure leaves the dialog open.
class CFLDlgExportToMovieSetting : public QDialog {
    Q_OBJECT

public:
    using Services = MovieDialogServices;

    // The photos of group `groupId` of the database (0: all photos); the
    // database is not owned and must outlive the dialog.
    CFLDlgExportToMovieSetting(QWidget* parent, CFLFolderTreeDB* database, int groupId, Services services = {});
    ~CFLDlgExportToMovieSetting() override;

    bool ValidateOutputPath();
    bool ValidateMusicPath();
    QString GetMusicPath() const;
    QString GetPreviewMoviePath() const;
    QString GetImagePath(int index) const;
    int ImageCount() const { return static_cast<int>(imagePaths_.size()); }
    bool CheckMovieSpace(const QString& outputPath, int imageCount);

    FLQTMovieCtrl* PreviewControl() const { return preview_; }
    FLQTMovieCtrl* MusicControl() const { return music_; }

    static constexpr int kMaxPathText = 200;

public slots:
    void OnTransitionA();
    void OnTransitionB();
    void OnTransitionC();
    void OnSortByDate();
    void OnSortByName();
    void OnPresetMusic();
    void OnCustomMusic();
    void OnBrowseOutput();
    void OnBrowseMusic();
    void OnPlayPreview();
    void OnStopPreview();
    void OnStopMusic();
    void OnSelchangeFormat();
    void OnStart();
    void OnPreviewDone();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    bool OnInitDialog();
    void BuildControls();
    bool StartMusicPreview();
    // Shows the warning `stringId` and, when asked, focuses the edit with
    // all its text selected.
    bool Refuse(int stringId, QLineEdit* edit, bool focus);
    MovieExportChoice Choice(const QString& movieFile) const;
    void StopPlaying();

    CFLFolderTreeDB* database_;
    int groupId_;
    Services services_;
    bool initialised_ = false;

    int transition_ = 0;
    int sort_ = 0;
    int customMusic_ = 0;
    int presetMusic_ = 0;
    QStringList imagePaths_;

    QLineEdit* movieEdit_ = nullptr;
    QPushButton* browseMovie_ = nullptr;
    QRadioButton* transitionButtons_[3] = {};
    QLabel* description_ = nullptr;
    QWidget* previewFrame_ = nullptr;
    QPushButton* play_ = nullptr;
    QPushButton* stop_ = nullptr;
    QRadioButton* sortButtons_[2] = {};
    QRadioButton* musicButtons_[3] = {};
    QRadioButton* customMusicButton_ = nullptr;
    QLineEdit* musicEdit_ = nullptr;
    QPushButton* browseMusic_ = nullptr;
    QPushButton* playMusic_ = nullptr;
    QPushButton* stopMusic_ = nullptr;
    QWidget* musicFrame_ = nullptr;
    QComboBox* formats_ = nullptr;
    QComboBox* sizes_ = nullptr;
    QComboBox* qualities_ = nullptr;
    QPushButton* start_ = nullptr;
    FLQTMovieCtrl* preview_ = nullptr;
    FLQTMovieCtrl* music_ = nullptr;
};
