/*
 * Reads and sets the clipboard's text through Qt, reaching the clipboard through one helper that
 * yields null without a GUI application.
 */
#include "platform/system/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace platform {

namespace {

// Null without application object: the clipboard belongs to it.
QClipboard* SystemClipboard()
{
    // The cast also gives null for a plain QCoreApplication, which has no clipboard.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

}  // namespace

bool Clipboard::HasText()
{
    const QClipboard* clipboard = SystemClipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasText();
}

std::optional<std::u16string> Clipboard::GetText()
{
    if (!HasText())
        return std::nullopt;
    // HasText has just found a clipboard, so the pointer needs no check.
    const QString text = SystemClipboard()->text();
    // "ab", NUL, "cd" gives "ab"; a leading NUL gives an empty text, not an empty optional.
    const qsizetype end = text.indexOf(QChar(u'\0'));
    const QString kept = end < 0 ? text : text.left(end);
    return kept.toStdU16String();
}

bool Clipboard::SetText(const std::u16string& text)
{
    QClipboard* clipboard = SystemClipboard();
    if (!clipboard)
        return false;
    clipboard->setText(QString::fromStdU16String(text));
    return true;
}

}  // namespace platform
