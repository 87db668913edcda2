/*
 * Passes a path to a replaceable opener, or to Qt as a file URL when none is set.
 */
#include "platform/files/DesktopOpen.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace platform {

namespace {

DesktopOpen::Opener& Replacement()
{
    // Made on the first call, so static initialisers elsewhere can already use it.
    static DesktopOpen::Opener opener;
    return opener;
}

}  // namespace

bool DesktopOpen::OpenFile(const std::string& path)
{
    if (Replacement())
        return Replacement()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

void DesktopOpen::SetOpener(Opener opener) { Replacement() = std::move(opener); }

}  // namespace platform
