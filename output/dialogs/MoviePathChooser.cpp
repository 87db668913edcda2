/*
 * Answers the movie export's two questions with Qt's static file dialogs, each of which blocks
 * until the user chooses or cancels. Qt takes several name filters as one text with ";;" between
 * them, so both methods join their list that way.
 */
#include "output/dialogs/MoviePathChooser.h"

#include <QFileDialog>

namespace {

class FileDialogChooser final : public MoviePathChooser {
public:
    QString ChooseMovieFile(QWidget* parent, const QString& title, const QString& folder,
                            const QStringList& filters) override
    {
        // The dialog asks about an existing movie itself, after the checks.
        return QFileDialog::getSaveFileName(parent, title, folder, filters.join(QStringLiteral(";;")), nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    }
    QString ChooseMusicFile(QWidget* parent, const QString& folder, const QStringList& filters) override
    {
        return QFileDialog::getOpenFileName(parent, QString(), folder, filters.join(QStringLiteral(";;")));
    }
};

}  // namespace

MoviePathChooser& MoviePathChooser::FileDialogs()
{
    // Created at the first call and shared by all callers; it holds no state.
    static FileDialogChooser chooser;
    return chooser;
}
