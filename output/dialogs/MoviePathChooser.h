#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Asks the user for the movie file and the music file of a movie export: Qt's
// file dialogs, or a stand-in in tests. An empty answer is a cancelled
// choice.
class MoviePathChooser {
public:
    virtual ~MoviePathChooser() = default;

    virtual QString ChooseMovieFile(QWidget* parent, const QString& title, const QString& folder,
                                    const QStringList& filters) = 0;
    virtual QString ChooseMusicFile(QWidget* parent, const QString& folder, const QStringList& filters) = 0;

    // Qt's own file dialogs.
    static MoviePathChooser& FileDialogs();
};
