#pragma once

#include <QString>

#include <memory>

class QTranslator;

// Qt's own texts (the standard dialogs, Yes/No/Cancel and the like) in the
// program's language, which is that of its string table whatever the
// desktop's language. Installed while the object lives.
class QtTranslations {
public:
    static constexpr char kProgramLanguage[] = "nl";

    QtTranslations();
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Loads Qt's base translations for the language from Qt's translations
    // folder and installs them on the application, in place of any loaded
    // before; false (Qt's English stays) when they are not installed.
    bool Install(const QString& language = QString::fromLatin1(kProgramLanguage));

private:
    std::unique_ptr<QTranslator> translator_;
};
