#pragma once

#include <QSize>
#include <QString>

#include <functional>

class QWidget;

// One movie or sound file being played: what a movie control needs from a
// media back end. Everything happens on the interface thread, and the
// handlers are called from its event loop, never from inside a call.
class MoviePlayback {
public:
    struct Handlers {
        // Playing reached the end of the file.
        std::function<void()> ended;
        // The picture's size became known (after opening, a video file).
        std::function<void(QSize)> pictureSize;
        // The file turned out to be unplayable after Open accepted it.
        std::function<void()> failed;
    };

    virtual ~MoviePlayback() = default;

    virtual void SetHandlers(Handlers handlers) = 0;
    // Starts loading the file; false when it cannot be opened at all.
    virtual bool Open(const QString& path) = 0;
    virtual void Close() = 0;
    // The picture's size, empty while unknown and for sound files.
    virtual QSize PictureSize() const = 0;
    virtual void Rewind() = 0;
    virtual void Start() = 0;
    virtual void Pause() = 0;
    // The widget that shows the picture, owned by the playback; the control
    // makes it its child. May be null for a playback without picture.
    virtual QWidget* Surface() = 0;
};
