#include "library/selection/PhotoAddition.h"

#include "common/BusyScope.h"
#include "common/StoreFolderNames.h"
#include "common/StringTable.h"
#include "common/UserMessages.h"
#include "library/LibraryStringIds.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/database/ImportRefusals.h"
#include "widgets/CFLDlgAddFileProgress.h"
#include "widgets/WorkerHandOff.h"

#include <QFile>
#include <QFileInfo>

PhotoAddition::PhotoAddition(CFLFolderTreeDB& database, int group, bool move)
    : database_(database), group_(group), move_(move)
{
}

int PhotoAddition::ImportOne(const QString& file, StoreFolderNames& names)
{
    const QFileInfo info(file);
    if (!info.exists())
        return kMissingFile;
    // Reading a pipe or a device would hold the worker, maybe for good.
    if (!info.isFile())
        return kNotAFile;
    // The database takes the system's own bytes for the name.
    const ImageInfoRecord* record = database_.ImportImage(QFile::encodeName(file).toStdString(), group_, move_, &names);
    const int error = database_.GetLastError();
    if (error != kImageDBOk)
        return error;
    return record ? kImageDBOk : kNoRecord;
}

ImportRefusals::Reason PhotoAddition::RefusalReason(int result)
{
    switch (result) {
    case kMissingFile: return ImportRefusals::Reason::Missing;
    case kNotAFile: return ImportRefusals::Reason::NotAFile;
    default: return ImportRefusals::ReasonOf(result);
    }
}

PhotoAddition::Outcome PhotoAddition::Run(const QStringList& files, CFLDlgAddFileProgress& window)
{
    window.setWindowTitle(LoadString(static_cast<unsigned>(move_ ? kStringMoveCaption : kStringCopyCaption)));
    window.SetText(LoadString(static_cast<unsigned>(move_ ? kStringMovingPhotos : kStringCopyingPhotos)).toStdString());
    window.SetRange(static_cast<int>(files.size()));

    Outcome outcome;
    ImportRefusals refused;
    if (window.IsCancelled())
        return outcome;
    // The database changes on the worker while this thread runs the window's
    // loop: commands, panes' timers and drops start nothing meanwhile.
    const BusyScope busy;
    // The store folders are read once for the whole run, not once a photo.
    StoreFolderNames names;
    WorkerHandOff::Run(
        static_cast<int>(files.size()), [this, &files, &names](int index) { return ImportOne(files[index], names); },
        [&outcome, &refused, &window, &files](int index, int result) {
            switch (result) {
            case kImageDBOriginalNotStored:
            case kImageDBThumbnailNotSaved:
                outcome.storeFailed = true;
                // The low-memory text the turns show too.
                UserMessages::ShowWarning(kStringLowMemory, nullptr);
                return false;
            case kNoRecord: return false;
            case kImageDBOk:
                ++outcome.imported;
                window.SetPosition(index + 1);
                break;
            default:
                ++outcome.failed;
                refused.Add(files[index].toStdString(), RefusalReason(result));
                break;
            }
            return !window.IsCancelled();
        });
    if (!refused.IsEmpty())
        UserMessages::ShowWarningText(refused.Message(kStringPhotosNotAdded));
    return outcome;
}
