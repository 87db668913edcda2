/*
 * Gathers the files an addition refused and words them as one message. ReasonOf turns a database
 * error into a reason, Add stores it with the name to show, and Message puts the lines together.
 * ReasonOf never yields Missing or NotAFile, so a caller has to pass these to Add itself.
 */
#include "library/database/ImportRefusals.h"

#include "common/PathStrings.h"
#include "common/StoredPath.h"
#include "common/StringTable.h"
#include "library/LibraryStringIds.h"
#include "library/database/ImageDBError.h"

#include <QStringList>

#include <algorithm>

ImportRefusals::Reason ImportRefusals::ReasonOf(int imageDBError)
{
    switch (imageDBError) {
    case kImageDBColourFormat: return Reason::ColourModel;
    case kImageDBImportFailed:
    case kImageDBEmptyImage: return Reason::Damaged;
    case kImageDBImageTooLarge: return Reason::TooLarge;
    // Errors that do not concern the photo, such as a store that takes no file, end here, and the
    // photo is listed without a reason.
    default: return Reason::Unknown;
    }
}

void ImportRefusals::Add(const std::string& path, Reason reason)
{
    // Named as the photo would have been shown: a name that is not UTF-8
    // read as Latin-1.
    refused_.push_back({QString::fromStdString(Utf8FileName(GetFileNamePartStd(path))), reason});
}

void ImportRefusals::Append(const ImportRefusals& other)
{
    refused_.insert(refused_.end(), other.refused_.begin(), other.refused_.end());
}

QString ImportRefusals::ReasonText(Reason reason)
{
    switch (reason) {
    case Reason::Missing: return LoadString(kStringRefusedMissing);
    case Reason::NotAFile: return LoadString(kStringRefusedNotAFile);
    case Reason::ColourModel: return LoadString(kStringRefusedColourModel);
    case Reason::Damaged: return LoadString(kStringRefusedDamaged);
    case Reason::TooLarge: return LoadString(kStringRefusedTooLarge);
    case Reason::Unknown: break;
    }
    return {};
}

QString ImportRefusals::Message(int headlineId) const
{
    QString headline = LoadString(static_cast<unsigned>(headlineId));
    // Only a headline with %d is used as a format, so a literal percent sign in such a text must
    // be doubled.
    if (headline.contains(QLatin1String("%d")))
        headline = QString::asprintf(headline.toUtf8().constData(), Count());
    QStringList lines{headline, QString()};
    const int shown = std::min(Count(), kNamesShown);
    for (int i = 0; i < shown; ++i) {
        const Refusal& refusal = refused_[static_cast<std::size_t>(i)];
        const QString reason = ReasonText(refusal.reason);
        // Both values go into one arg call, so a file name that contains "%2" is not itself filled
        // in.
        lines << (reason.isEmpty() ? refusal.name : QStringLiteral("%1 (%2)").arg(refusal.name, reason));
    }
    // With 13 refusals, ten are named and this line counts the other 3.
    if (Count() > shown)
        lines << LoadString(kStringRefusedMore).arg(Count() - shown);
    return lines.join(QLatin1Char('\n'));
}
