#pragma once

#include "output/cd/CdStaging.h"
#include "output/media/FLQTMovieCtrl.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class CFLFolderTreeDB;
class CFLPgCdBgm;
class CFLPgCdCustomLoadingImage;
class CFLPgCdMenuImage;
class CFLPgCdOption;
class QPushButton;
class QTabWidget;

namespace platform {
class Volumes;
}

// "Instellingen voor branden op cd": the user prepares a player CD of one
// photo group (skin, loading picture, music, originals), previews it in a
// browser and has it staged for the disc-burning program.
//
// The caller clears an earlier staging, checks the work space, then runs the
// dialog; accepted means the staged CD waits for the CD writing dialog.
class CFLDlgWriteToCDSetting : public QDialog {
    Q_OBJECT
public:
    // database (not owned, may be null: no photos) and group: the photos
    // that go onto the CD. `playback` plays the music page's tracks.
    CFLDlgWriteToCDSetting(CFLFolderTreeDB* database, int group, QWidget* parent = nullptr,
                           FLQTMovieCtrl::PlaybackFactory playback = {});
    ~CFLDlgWriteToCDSetting() override;

    // Another installed player and staging folder than the settings name.
    void SetStagingFolders(const std::string& playerSource, const std::string& stagingFolder);
    // The volumes the space check asks (not owned); the system's by default.
    void SetVolumes(const platform::Volumes* volumes) { volumes_ = volumes; }

    // Deletes an earlier staging that the program made; false when a folder
    // of that name is left.
    bool ClearPlayerStaging();
    // The work folder's volume has 150 MiB free, and room for the originals
    // when they go onto the CD too.
    bool CheckWorkSpace(bool withOriginals) const;
    void EnableButtons(bool enable);
    // Adds a photo to go onto the CD, its file's size to the total.
    void AddPhotoPath(const std::string& path);
    const std::string& GetPhotoPath(int index) const { return photoPaths_[static_cast<std::size_t>(index)]; }
    int GetPhotoCount() const { return static_cast<int>(photoPaths_.size()); }
    std::uint64_t GetTotalSize() const { return totalSize_; }

    // Builds the whole CD from the pages' choices; false, with the reason
    // shown, when it stopped.
    bool StagePlayerCd();
    // Copies the chosen photos' originals into the staging under a progress
    // window; answers how many could not be copied.
    int CopyOriginals();
    // Deletes the staging as far as the program made it; false and the
    // reason shown when a folder of that name is left.
    bool RemovePlayerStaging();

    void OnPreview();
    void OnBurn();
    void OnClose();

    CFLPgCdMenuImage* MenuPage() const { return menuPage_; }
    CFLPgCdCustomLoadingImage* LoadingImagePage() const { return loadingPage_; }
    CFLPgCdBgm* MusicPage() const { return musicPage_; }
    CFLPgCdOption* OptionPage() const { return optionPage_; }
    QTabWidget* Tabs() const { return tabs_; }

protected:
    // Escape and the close box close the dialog as "&Sluiten" does.
    void reject() override;

private:
    void OnInitDialog(CFLFolderTreeDB* database, int group);
    void RunPlayerPreview();
    // The staging's input from the pages; false, with the page's message
    // shown, when a page's choice is not usable.
    bool ReadChoices(CdStagingInput* input);
    void ShowStagingFailure(CdStaging::Result result) const;

    QTabWidget* tabs_;
    CFLPgCdMenuImage* menuPage_;
    CFLPgCdCustomLoadingImage* loadingPage_;
    CFLPgCdBgm* musicPage_;
    CFLPgCdOption* optionPage_;
    QPushButton* preview_;
    QPushButton* burn_;
    QPushButton* close_;
    std::vector<std::string> photoPaths_;
    std::uint64_t totalSize_ = 0;
    std::string playerSource_;
    std::string stagingFolder_;
    const platform::Volumes* volumes_;
    // A preview leaves the staged CD for the browser that shows it.
    bool previewed_ = false;
};
