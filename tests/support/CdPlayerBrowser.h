#pragma once

// Runs a staged CD's slide-show page in a real headless browser and reads
// back what it did: the page's final document, or a screenshot of its menu.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

namespace cdplayer {

inline constexpr const char* kBrowserPackage = "chromium-headless-shell";

// The browser's path; empty when the package is not installed.
inline QString BrowserPath()
{
    return QStandardPaths::findExecutable(QString::fromLatin1(kBrowserPackage));
}

inline QString MissingBrowserMessage()
{
    return QStringLiteral("the CD player check needs the Debian package %1; scripts/setup installs it")
        .arg(QString::fromLatin1(kBrowserPackage));
}

// The browser's output for the page with those extra arguments; empty when
// it did not end within a minute.
inline QByteArray RunBrowser(const QString& stagingFolder, const QString& fragment, const QStringList& extra)
{
    QUrl page = QUrl::fromLocalFile(QDir(stagingFolder).filePath(QStringLiteral("index.html")));
    page.setFragment(fragment);
    QProcess browser;
    // The sandbox needs user namespaces that containers and root lack; the
    // page is our own.
    QStringList arguments{QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                          QStringLiteral("--hide-scrollbars"), QStringLiteral("--mute-audio")};
    arguments << extra << page.toString(QUrl::FullyEncoded);
    browser.start(BrowserPath(), arguments);
    if (!browser.waitForFinished(60000)) {
        browser.kill();
        browser.waitForFinished();
        return {};
    }
    return browser.readAllStandardOutput();
}

// The document after the show of that type has run through the pictures
// (virtual time, so the wait costs nothing).
inline QString PlayedDocument(const QString& stagingFolder, const QString& type, int pictures)
{
    const int budget = (pictures + 1) * 4000;
    return QString::fromUtf8(RunBrowser(stagingFolder, QStringLiteral("play=") + type,
                                        {QStringLiteral("--virtual-time-budget=%1").arg(budget),
                                         QStringLiteral("--dump-dom")}));
}

// The names listed in the document's hidden #shown list, in order.
inline QStringList ShownPictures(const QString& document)
{
    QStringList shown;
    const int start = document.indexOf(QStringLiteral("<ol id=\"shown\">"));
    const int end = document.indexOf(QStringLiteral("</ol>"), start);
    if (start < 0 || end < 0)
        return shown;
    const QString list = document.mid(start, end - start);
    int at = 0;
    while ((at = list.indexOf(QStringLiteral("<li>"), at)) >= 0) {
        const int close = list.indexOf(QStringLiteral("</li>"), at);
        shown << list.mid(at + 4, close - at - 4);
        at = close;
    }
    return shown;
}

// The menu as the browser draws it, 800 x 600.
inline QImage MenuScreenshot(const QString& stagingFolder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("menu.png"));
    RunBrowser(stagingFolder, QString(),
               {QStringLiteral("--window-size=800,600"), QStringLiteral("--virtual-time-budget=2000"),
                QStringLiteral("--screenshot=") + path});
    return QImage(path);
}

// The object SHOW.JS hands the player; empty when it is not there or not
// the data script.
inline QJsonObject ShowData(const QString& stagingFolder)
{
    QFile file(QDir(stagingFolder).filePath(QStringLiteral("System/LIBS/SHOW.JS")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray script = file.readAll().trimmed();
    const QByteArray prefix = "window.FOLIMO_SHOW = ";
    if (!script.startsWith(prefix) || !script.endsWith(';'))
        return {};
    script = script.mid(prefix.size(), script.size() - prefix.size() - 1);
    return QJsonDocument::fromJson(script).object();
}

// How many pixels of the picture are within a small distance of the colour.
inline int PixelsNear(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAbs(qRed(pixel) - qRed(colour)) < 24 && qAbs(qGreen(pixel) - qGreen(colour)) < 24 &&
                qAbs(qBlue(pixel) - qBlue(colour)) < 24)
                ++count;
        }
    }
    return count;
}

}  // namespace cdplayer
