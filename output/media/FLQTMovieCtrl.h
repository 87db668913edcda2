#pragma once

#include "output/media/MoviePlayback.h"
#include "platform/FlGeometry.h"

#include <QWidget>

#include <functional>
#include <memory>

// Plays one movie or sound file inside a dialog. The control takes the place
// of a placeholder widget, keeps the placeholder's rectangle as its frame and
// fits the movie into it. Without a usable media back end (IsQuickTimeStarted)
// every operation fails or does nothing.
class FLQTMovieCtrl : public QWidget {
    Q_OBJECT
public:
    using DoneCallback = std::function<void(int)>;
    using PlaybackFactory = std::function<std::unique_ptr<MoviePlayback>()>;

    // The playback is made by `factory` when the first movie is opened, so a
    // control that never plays never touches the media back end. Without a
    // factory the control plays through Qt Multimedia.
    explicit FLQTMovieCtrl(PlaybackFactory factory = {});
    ~FLQTMovieCtrl() override;

    // Becomes a child of the placeholder and keeps its rectangle as the frame
    // the movie is fitted into. False without a placeholder.
    bool AttachToDialogItem(QWidget* placeholder);
    // False when movies cannot be played, the path is empty or longer than
    // 255 bytes, or the file cannot be opened; the control is then closed.
    bool OpenMovie(const QString& path, bool showController, bool scaleToFit);
    void CloseMovie();
    void Play(bool rewind);
    void Stop(bool reset);
    void FitToRect(bool showController, bool scaleToFit);
    // Called once per play when it reaches the end, with `value`. Returns the
    // previous callback.
    DoneCallback SetDoneCallback(DoneCallback callback, int value);
    void CreateController(bool showController, bool scaleToFit);

    bool IsOpen() const { return open_; }
    bool IsPlaying() const { return playing_; }
    FlRect KeptFrame() const { return kept_; }

    // No caller shows the control bar, so it has no height.
    static constexpr int kBarHeight = 0;

private:
    void OnEnded();
    void OnPictureSize();
    void OnFailed();
    void MoveToKeptFrame();

    PlaybackFactory factory_;
    std::unique_ptr<MoviePlayback> playback_;
    FlRect kept_;
    FlRect controllerRect_;
    FlRect movieBox_;
    int barHeight_ = kBarHeight;
    bool open_ = false;
    bool playing_ = false;
    bool showController_ = false;
    bool scaleToFit_ = false;
    DoneCallback done_;
    int doneValue_ = 0;
};
