#pragma once

#include "output/media/MoviePlayback.h"

#include <QSet>
#include <QStringList>

#include <memory>
#include <vector>

// A playback without a media back end: it records what the control asked
// and lets the test say when the picture is known, when playing ended and
// when a file turned out broken. Files in `unplayable` fail to open.
class FakeMoviePlayback final : public MoviePlayback {
public:
    void SetHandlers(Handlers handlers) override { handlers_ = std::move(handlers); }
    bool Open(const QString& path) override
    {
        calls << QStringLiteral("Open ") + path;
        if (unplayable.contains(path))
            return false;
        openPath = path;
        return true;
    }
    void Close() override
    {
        calls << QStringLiteral("Close");
        openPath.clear();
        playing = false;
    }
    QSize PictureSize() const override { return pictureSize; }
    void Rewind() override { calls << QStringLiteral("Rewind"); }
    void Start() override
    {
        calls << QStringLiteral("Start");
        playing = true;
    }
    void Pause() override
    {
        calls << QStringLiteral("Pause");
        playing = false;
    }
    QWidget* Surface() override { return nullptr; }

    // What the back end reports, as it would from the event loop.
    void ReachEnd()
    {
        playing = false;
        if (handlers_.ended)
            handlers_.ended();
    }
    void LearnPictureSize(QSize size)
    {
        pictureSize = size;
        if (handlers_.pictureSize)
            handlers_.pictureSize(size);
    }
    void Fail()
    {
        playing = false;
        if (handlers_.failed)
            handlers_.failed();
    }

    QStringList calls;
    QString openPath;
    QSize pictureSize;
    QSet<QString> unplayable;
    bool playing = false;

private:
    Handlers handlers_;
};

// Makes fakes for the movie controls of a dialog and keeps a pointer to each,
// in the order they were made; the controls own them.
class FakeMoviePlaybacks {
public:
    std::unique_ptr<MoviePlayback> Make()
    {
        auto playback = std::make_unique<FakeMoviePlayback>();
        made.push_back(playback.get());
        return playback;
    }
    // The fake that plays `path` now, or null.
    FakeMoviePlayback* Playing(const QString& path) const
    {
        for (FakeMoviePlayback* playback : made)
            if (playback->openPath == path && playback->playing)
                return playback;
        return nullptr;
    }

    std::vector<FakeMoviePlayback*> made;
};
