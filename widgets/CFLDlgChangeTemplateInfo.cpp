/*
 * Enables OK only for a template name whose path is still free, and turns Enter in the comment
 * field into a press of OK.
 */
#include "widgets/CFLDlgChangeTemplateInfo.h"

#include "common/PathStrings.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

CFLDlgChangeTemplateInfo::CFLDlgChangeTemplateInfo(int captionId, QWidget* parent)
    : ChangeInfoDialog(captionId, QStringLiteral("Sjablooninfo"), parent)
{
    CommentEdit()->installEventFilter(this);
}

void CFLDlgChangeTemplateInfo::CheckTypedName(const QString& typed)
{
    std::string path;
    if (!TypedPath(typed, ".STF", &path))
        return;
    OkButton()->setEnabled(!DoesPathExistStd(path));
}

bool CFLDlgChangeTemplateInfo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == CommentEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both Enter keys count. Returning true keeps the line break out of the comment, even when
        // OK is disabled and the click does nothing.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OkButton()->click();
            return true;
        }
    }
    return ChangeInfoDialog::eventFilter(watched, event);
}
