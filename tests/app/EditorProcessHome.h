#pragma once

// A home of its own for an editor program run as a process of its own:
// settings, data and cache below a temporary folder, the start dialog off
// (it would wait for a user), the offscreen platform, and the one-copy lock
// in the runtime folder given.

#include "common/RegistryAccess.h"
#include "platform/system/Registry.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace apptest {

// The environment of an editor living in `home`, its one-copy lock in
// `runtime`; empty when the home cannot be made. The editor says when its
// start-up is done, and where a box it shows while a copy closes stands.
inline QProcessEnvironment EditorProcessHome(const QTemporaryDir& home, const QString& runtime)
{
    for (const char* folder : {"config", "data", "cache"}) {
        if (!QDir().mkpath(home.filePath(QString::fromLatin1(folder))))
            return {};
    }
    platform::Registry settings(home.filePath(QStringLiteral("config/folimo/registry.json")), QString());
    if (!settings.SetDword(platform::RegHive::User, RegKeyPath("PrefGeneral"), "DISPLAY_SPLASH", 0))
        return {};
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("folimo.app.info=true"));
    return environment;
}

}  // namespace apptest
