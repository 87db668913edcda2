/*
 * Wraps a media player and turns its status and metadata signals into the ended, failed and
 * pictureSize handlers. Loading may continue after Open returns, so Open reports only what is
 * known at once; unplayable content and the picture size can arrive later through OnStatusChanged
 * and OnMetaDataChanged.
 */
#include "output/media/QtMoviePlayback.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoWidget>

QtMoviePlayback::QtMoviePlayback()
    : video_(std::make_unique<QVideoWidget>()),
      audio_(new QAudioOutput(this)),
      player_(new QMediaPlayer(this))
{
    player_->setAudioOutput(audio_);
    player_->setVideoOutput(video_.get());
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, &QtMoviePlayback::OnStatusChanged);
    connect(player_, &QMediaPlayer::metaDataChanged, this, &QtMoviePlayback::OnMetaDataChanged);
}

QtMoviePlayback::~QtMoviePlayback()
{
    // The video widget goes before the player, which must not draw into it.
    player_->stop();
    player_->setVideoOutput(nullptr);
}

bool QtMoviePlayback::IsBackendUsable()
{
    // Without a screen there is nothing to show a movie on; the back end is
    // not even loaded then.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return false;
    QMediaPlayer probe;
    return probe.isAvailable();
}

void QtMoviePlayback::SetHandlers(Handlers handlers)
{
    handlers_ = std::move(handlers);
}

bool QtMoviePlayback::Open(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable())
        return false;
    // Forgetting the old size makes OnMetaDataChanged report the new file's size even when both
    // are, say, 640 by 480.
    pictureSize_ = QSize();
    player_->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    return player_->error() == QMediaPlayer::NoError;
}

void QtMoviePlayback::Close()
{
    player_->stop();
    // An empty source makes the player let go of the file; its status is then NoMedia, which
    // OnStatusChanged ignores.
    player_->setSource(QUrl());
    pictureSize_ = QSize();
}

QSize QtMoviePlayback::PictureSize() const
{
    return pictureSize_;
}

void QtMoviePlayback::Rewind()
{
    player_->setPosition(0);
}

void QtMoviePlayback::Start()
{
    player_->play();
}

void QtMoviePlayback::Pause()
{
    player_->pause();
}

QWidget* QtMoviePlayback::Surface()
{
    return video_.get();
}

void QtMoviePlayback::OnStatusChanged()
{
    switch (player_->mediaStatus()) {
    case QMediaPlayer::EndOfMedia:
        if (handlers_.ended)
            handlers_.ended();
        break;
    case QMediaPlayer::InvalidMedia:
        if (handlers_.failed)
            handlers_.failed();
        break;
    default:
        break;
    }
}

void QtMoviePlayback::OnMetaDataChanged()
{
    const QSize size = player_->metaData().value(QMediaMetaData::Resolution).toSize();
    // Metadata can change several times for one file, so a repeated size is not reported again. A
    // sound file has no resolution, which gives an empty size and no call.
    if (size.isEmpty() || size == pictureSize_)
        return;
    pictureSize_ = size;
    if (handlers_.pictureSize)
        handlers_.pictureSize(size);
}
