/*
 * Loads the string table once, at construction, and builds each message from that copy in a single
 * pass over its format.
 */
#include "viewer/CFLViewerApp.h"

#include "platform/system/StringTableFile.h"

namespace flviewer {

CFLViewerApp::CFLViewerApp(const char* appName)
    : appName_(QString::fromUtf8(appName ? appName : "")),
      strings_(platform::ReadStringTable(QStringLiteral(":/flviewer/strings.tsv")))
{
}

QString CFLViewerApp::LoadString(unsigned id) const
{
    return strings_.value(id);
}

QString CFLViewerApp::FormatString(unsigned id, std::initializer_list<QString> args) const
{
    const QString format = LoadString(id);
    QString out;
    auto next = args.begin();
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        // A null character stands in past the end, so a final lone % is copied as it is.
        const QChar spec = i + 1 < format.size() ? format.at(i + 1) : QChar();
        if (c == u'%' && spec == u'%') {
            out += u'%';
            ++i;
        } else if (c == u'%' && (spec == u'd' || spec == u's')) {
            // With too few arguments the placeholder is dropped; surplus arguments are ignored.
            if (next != args.end())
                out += *next++;
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace flviewer
