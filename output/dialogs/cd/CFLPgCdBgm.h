#pragma once

#include "output/cd/CFLBgmInfo.h"
#include "output/cd/CdSourcePath.h"
#include "output/dialogs/cd/CdFileChooser.h"
#include "output/media/FLQTMovieCtrl.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QButtonGroup;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Achtergrondmuziek" of the write-to-CD settings: for each of the player's
// three transition types one of its installed tracks or a music file of the
// user's own, with listening. The choices live as long as the page; the
// staging reads them.
class CFLPgCdBgm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTypeCount = 3;
    // The most characters a music path may have.
    static constexpr int kMaxPathCharacters = kCdSourcePathMaxCharacters;

    // `playback` makes the player's media back end (tests give a fake); by
    // default it plays through the desktop's.
    explicit CFLPgCdBgm(FLQTMovieCtrl::PlaybackFactory playback = {}, QWidget* parent = nullptr);
    ~CFLPgCdBgm() override;

    // The installed player's track 0, 1 or 2 (A, B, C); empty for any other
    // index or without an installed player.
    static QString GetBuiltinMusicPath(int index);

    // Every type with music of the user's own names an existing file; the
    // first that does not is told.
    bool ValidateMusic();
    // The user's file for the type when one is chosen, else empty;
    // *builtinIndex always receives the type's installed track.
    QString GetMusicChoice(int type, int* builtinIndex) const;

    void SetFileChooser(CdFileChooser chooser) { chooseFile_ = std::move(chooser); }

    void OnSelchangeTypeList();
    void OnBuiltinMusic();
    void OnCustomMusic();
    void OnChangeMusicPath();
    void OnBrowse();
    void OnPlay();
    void OnStop();
    // The player reached the end of the music.
    void OnPlayDone();

private:
    void InitMusicInfos();
    // The message of the first rule the path breaks; 0 when it passes.
    static int CheckPath(const QString& path);
    // The entry of the selected type; null without a selection.
    CFLBgmInfo* Selected() const;
    void EnablePath(bool on);
    void ShowPlaying(bool playing);

    std::vector<std::unique_ptr<CFLBgmInfo>> entries_;
    // 1 while the selected type has music of the user's own.
    int customShown_ = 0;
    QListWidget* typeList_;
    QButtonGroup* choice_;
    QLineEdit* path_;
    QPushButton* browse_;
    QPushButton* play_;
    QPushButton* stop_;
    FLQTMovieCtrl* player_;
    CdFileChooser chooseFile_;
};
