/*
 * Plays one movie at a time through a replaceable playback object and sizes itself to the picture
 * within the kept frame. OpenMovie creates the playback on first use, keeps it for later movies
 * and fits a picture box that may still be empty; OnPictureSize repeats the fit with the
 * remembered options once the size arrives. open_ gates the play and stop calls, and playing_
 * decides whether an end or failure is reported to the done callback.
 */
#include "output/media/FLQTMovieCtrl.h"

#include "model/geometry/MovieFrameFit.h"
#include "output/MovieSupport.h"
#include "output/media/QtMoviePlayback.h"

#include <algorithm>

namespace {

// The longest path the movie files accept, in bytes.
constexpr int kMaxMoviePath = 255;

}  // namespace

FLQTMovieCtrl::FLQTMovieCtrl(PlaybackFactory factory)
    : factory_(std::move(factory))
{
    if (!factory_)
        factory_ = [] { return std::make_unique<QtMoviePlayback>(); };
}

FLQTMovieCtrl::~FLQTMovieCtrl()
{
    CloseMovie();
}

bool FLQTMovieCtrl::AttachToDialogItem(QWidget* placeholder)
{
    if (!placeholder)
        return false;
    setParent(placeholder);
    const QSize size = placeholder->size();
    kept_ = {0, 0, size.width(), size.height()};
    MoveToKeptFrame();
    show();
    return true;
}

bool FLQTMovieCtrl::OpenMovie(const QString& path, bool showController, bool scaleToFit)
{
    // The limit counts UTF-8 bytes, not characters: 130 letters of two bytes each make 260 and are
    // refused.
    if (!IsQuickTimeStarted() || path.isEmpty() || path.toUtf8().size() > kMaxMoviePath)
        return false;
    CloseMovie();
    if (!playback_) {
        playback_ = factory_();
        if (!playback_)
            return false;
        if (QWidget* surface = playback_->Surface()) {
            // The playback still owns the surface. Members are destroyed before the QWidget base
            // deletes its children, so the surface has left the child list by then and is not
            // deleted twice.
            surface->setParent(this);
            surface->show();
        }
        playback_->SetHandlers({[this] { OnEnded(); }, [this](QSize) { OnPictureSize(); },
                                [this] { OnFailed(); }});
    }
    if (!playback_->Open(path))
        return false;
    // Must be set before CreateController, because FitToRect returns at once while the control is
    // closed.
    open_ = true;
    CreateController(showController, scaleToFit);
    return true;
}

void FLQTMovieCtrl::CloseMovie()
{
    if (!open_)
        return;
    playback_->Close();
    open_ = false;
    playing_ = false;
    MoveToKeptFrame();
}

void FLQTMovieCtrl::Play(bool rewind)
{
    if (!open_)
        return;
    if (rewind)
        playback_->Rewind();
    playback_->Start();
    playing_ = true;
}

void FLQTMovieCtrl::Stop(bool reset)
{
    if (!open_)
        return;
    playback_->Pause();
    if (reset) {
        playback_->Rewind();
        update();
    }
    playing_ = false;
}

void FLQTMovieCtrl::CreateController(bool showController, bool scaleToFit)
{
    // A sound file, or a video whose size is not known yet, has an empty box.
    const QSize picture = playback_ ? playback_->PictureSize() : QSize();
    // An unset QSize is -1 by -1, which the clamp turns into an empty box; 640 by 480 gives right
    // 640 and bottom 480.
    movieBox_ = {0, 0, std::max(0, picture.width()), std::max(0, picture.height())};
    controllerRect_ = {0, 0, movieBox_.right, movieBox_.bottom + barHeight_};
    FitToRect(showController, scaleToFit);
}

void FLQTMovieCtrl::FitToRect(bool showController, bool scaleToFit)
{
    if (!open_)
        return;
    showController_ = showController;
    scaleToFit_ = scaleToFit;
    update();
    // Fitting starts from kept_, not from the current geometry, so repeated fits do not build on
    // each other.
    const MovieFrameFit fit = FitMovieToFrame(kept_, controllerRect_, barHeight_, showController, scaleToFit);
    setGeometry(fit.window.left, fit.window.top, fit.window.Width(), fit.window.Height());
    if (QWidget* surface = playback_->Surface())
        surface->setGeometry(0, 0, fit.controllerBounds.Width(), fit.controllerBounds.Height());
}

FLQTMovieCtrl::DoneCallback FLQTMovieCtrl::SetDoneCallback(DoneCallback callback, int value)
{
    DoneCallback previous = std::move(done_);
    done_ = std::move(callback);
    doneValue_ = value;
    return previous;
}

void FLQTMovieCtrl::OnEnded()
{
    if (!playing_)
        return;
    // Cleared before the callback, so the callback sees a stopped control and may start the next
    // play without having it reset afterwards.
    playing_ = false;
    if (done_)
        done_(doneValue_);
}

void FLQTMovieCtrl::OnPictureSize()
{
    // A video's size is known only once it has loaded; fit it then.
    if (open_)
        CreateController(showController_, scaleToFit_);
}

void FLQTMovieCtrl::OnFailed()
{
    // The file could not be played after all: the control closes, and a play
    // that was running ends as if it had reached its end, so the caller's
    // buttons come back.
    const bool wasPlaying = playing_;
    open_ = false;
    playing_ = false;
    MoveToKeptFrame();
    if (wasPlaying && done_)
        done_(doneValue_);
}

void FLQTMovieCtrl::MoveToKeptFrame()
{
    setGeometry(kept_.left, kept_.top, kept_.Width(), kept_.Height());
}
