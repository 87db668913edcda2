#pragma once

#include <QHash>
#include <QString>

#include <initializer_list>

namespace flviewer {

// What the library keeps for one call of the export: the host's application
// name, the caption of the library's message boxes, and the library's own
// texts. The host's application object is never renamed: its name places the
// host's settings and data folders.
class CFLViewerApp {
public:
    explicit CFLViewerApp(const char* appName);

    const QString& AppName() const { return appName_; }
    // The library's text by number; empty for an unknown number.
    QString LoadString(unsigned id) const;
    // The text with each "%d" or "%s" replaced by the next argument, and "%%"
    // by "%". Arguments are never read as formats.
    QString FormatString(unsigned id, std::initializer_list<QString> args) const;

private:
    QString appName_;
    QHash<unsigned, QString> strings_;
};

}  // namespace flviewer
