#include "support/state/LeftoverCheck.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace fltest {
namespace {

// The editor pastes the system clipboard's text when its own clipboard is
// empty: text a case leaves there reaches the next case's paste.
class ClipboardCheck : public LeftoverCheck {
public:
    void Before() override { before_ = Content(); }

    std::vector<std::string> LeftBehind() override
    {
        const QStringList now = Content();
        if (now.isEmpty() || now == before_)
            return {};
        return {"system clipboard content of type " + now.front().toStdString() +
                " (clear the clipboard when the case ends)"};
    }

private:
    // The formats, then each one's bytes: empty for an empty clipboard.
    static QStringList Content()
    {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return {};
        const QClipboard* clipboard = QGuiApplication::clipboard();
        const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
        if (!data || data->formats().isEmpty())
            return {};
        QStringList content{data->formats().join(", ")};
        for (const QString& format : data->formats())
            content.append(QString::fromLatin1(data->data(format).toHex()));
        return content;
    }

    QStringList before_;
};

const LeftoverCheckRegistration registration("clipboard", [] { return std::make_unique<ClipboardCheck>(); });

}  // namespace
}  // namespace fltest
