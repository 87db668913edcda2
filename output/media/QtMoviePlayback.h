#pragma once

#include "output/media/MoviePlayback.h"

#include <QObject>

#include <memory>

class QAudioOutput;
class QMediaPlayer;
class QVideoWidget;

// Playback on Qt Multimedia: a media player with its audio output and a
// video widget for the picture.
class QtMoviePlayback final : public QObject, public MoviePlayback {
    Q_OBJECT
public:
    QtMoviePlayback();
    ~QtMoviePlayback() override;

    // Asked once at start-up: whether this system has a screen and a media
    // back end that can play (without a sound device a movie still plays,
    // silently). The offscreen platform of the tests has none.
    static bool IsBackendUsable();

    void SetHandlers(Handlers handlers) override;
    bool Open(const QString& path) override;
    void Close() override;
    QSize PictureSize() const override;
    void Rewind() override;
    void Start() override;
    void Pause() override;
    QWidget* Surface() override;

private:
    void OnStatusChanged();
    void OnMetaDataChanged();

    Handlers handlers_;
    std::unique_ptr<QVideoWidget> video_;
    QAudioOutput* audio_ = nullptr;
    QMediaPlayer* player_ = nullptr;
    QSize pictureSize_;
};
