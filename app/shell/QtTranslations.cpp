/*
 * Looks up the qtbase file of a language in Qt's own folder and installs it on the application,
 * which keeps only a pointer, so the translator is owned here.
 */
#include "app/shell/QtTranslations.h"

#include "app/shell/AppLog.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QtTranslations::QtTranslations() = default;

// Defined here because unique_ptr needs the complete QTranslator to delete it.
QtTranslations::~QtTranslations() = default;

bool QtTranslations::Install(const QString& language)
{
    // A translator removes itself from the application when it goes.
    translator_.reset();
    auto translator = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QStringLiteral("qtbase_") + language, folder)) {
        qCWarning(lcApp) << "Qt's translations for" << language << "are not installed in" << folder;
        return false;
    }
    if (!QCoreApplication::installTranslator(translator.get()))
        return false;
    // Kept only once loaded and installed; on an earlier return the local translator is destroyed
    // and none is left installed.
    translator_ = std::move(translator);
    return true;
}
