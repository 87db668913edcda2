/*
 * Shows the facts of one list item while the mouse button is held. Press builds the pop-up for the
 * row, places it at the item's rectangle on the screen and, once it is up, keeps it and grabs the
 * mouse; Release undoes both. Build picks the kind of facts by the list's type, and a null from it
 * at any stage means there is nothing to show, so Press gives up before the mouse is touched.
 */
#include "library/browsers/ThumbsInfoPopup.h"

#include "common/NumberTexts.h"
#include "common/Preferences.h"
#include "library/browsers/CFLDnfInfoWnd.h"
#include "library/browsers/CFLExifInfoWnd.h"
#include "library/browsers/CFLPageTemplateInfoWnd.h"
#include "library/browsers/CFLThumbsListCtrl.h"
#include "library/database/CFLFolderTreeDB.h"
#include "library/database/CFLImageFileLocator.h"
#include "library/database/ImageInfoRecord.h"
#include "model/CFLAttrPage.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/records/JobPaperInfo.h"
#include "platform/frames/FrameFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

// The original's path on the disk: through the database's locator, or as
// stored when that is already absolute (a folder database's); empty when
// neither finds it.
QString OriginalPath(const ImageInfoRecord& record, const CFLImageFileLocator* locator)
{
    if (record.originalPath.empty())
        return {};
    if (locator) {
        ImageInfoRecord resolved(false);
        locator->ResolvePaths(record, &resolved);
        return QString::fromStdString(resolved.originalPath);
    }
    const QString stored = QString::fromStdString(record.originalPath);
    // Without a locator a relative path has no known base, and QFileInfo would read it against the
    // working directory, so it counts as not found.
    return QFileInfo(stored).isAbsolute() ? stored : QString();
}

}  // namespace

ThumbsInfoPopup::~ThumbsInfoPopup() = default;

bool ThumbsInfoPopup::IsJobOpen() const
{
    return controller_ && controller_->HasJob();
}

bool ThumbsInfoPopup::Press(int row)
{
    // The old pop-up goes first, so a press that shows nothing also leaves nothing up.
    shown_.reset();
    if (row < 0)
        return false;
    std::unique_ptr<CFLInfoWnd> popup = Build(row);
    if (!popup)
        return false;
    const QModelIndex index = list_.model()->index(row, 0);
    const QRect item = list_.visualRect(index);
    // visualRect answers in viewport coordinates, but ShowAt gets screen ones: an item at (10, 20)
    // in a viewport whose corner is at (300, 200) is passed as (310, 220), its size unchanged.
    const QRect global(list_.viewport()->mapToGlobal(item.topLeft()), item.size());
    if (!popup->ShowAt(global))
        return false;
    shown_ = std::move(popup);
    // The grab sends the button's release to the viewport even when the pointer has left it. It
    // waits until ShowAt has succeeded, as a failed press returns false and the caller has no
    // pop-up to release.
    list_.viewport()->grabMouse();
    return true;
}

bool ThumbsInfoPopup::Release()
{
    if (!shown_)
        return false;
    list_.viewport()->releaseMouse();
    shown_.reset();
    return true;
}

std::unique_ptr<CFLInfoWnd> ThumbsInfoPopup::Build(int row) const
{
    switch (list_.GetListType()) {
    case kGroupList:
    case kFolderList:
        return BuildPhoto(row);
    case kTemplateList:
        return BuildTemplateOrFrame(row);
    default:
        return nullptr;
    }
}

std::unique_ptr<CFLInfoWnd> ThumbsInfoPopup::BuildPhoto(int row) const
{
    const bool group = list_.GetListType() == kGroupList;
    CFLFolderTreeDB* database = group ? list_.GetImageDatabase() : list_.GetFolderDatabase();
    ImageInfoRecord record(false);
    // The group id matters only to the image database; a folder database is asked with 0. A
    // missing database or record ends here, so the database is not null below.
    if (!database || !database->GetImageInfoCopy(&record, row, group ? list_.GetGroupId() : 0))
        return nullptr;
    ImageFileInfo info{};
    record.GetFileInfo(&info);
    return std::make_unique<CFLExifInfoWnd>(info, OriginalPath(record, database->GetFileLocator()));
}

std::unique_ptr<CFLInfoWnd> ThumbsInfoPopup::BuildTemplateOrFrame(int row) const
{
    const QString file = list_.GetItemFilePath(row);
    if (file.isEmpty())
        return nullptr;
    QString name;
    // Frames and page templates share one list type, so the file decides. The test also fills in
    // the name from which the layout file is found.
    if (CFLThumbsListCtrl::IsPageTemplateThumb(file, &name))
        return BuildPageTemplate(file, name);
    // A frame the header does not describe shows "-" for what it lacks.
    const platform::FrameFileInfo info =
        platform::FrameFiles::Info(file.toStdString()).value_or(platform::FrameFileInfo{0, 0, 0, 0});
    return std::make_unique<CFLDnfInfoWnd>(info);
}

std::unique_ptr<CFLInfoWnd> ThumbsInfoPopup::BuildPageTemplate(const QString& thumbnail, const QString& name) const
{
    // The layout lies beside its thumbnail: name "A12" with a thumbnail in /t gives /t/A12.TLX.
    const QString layout = QFileInfo(thumbnail).dir().filePath(name + QStringLiteral(".TLX"));
    CFLPage page;
    if (!controller_ || !controller_->ReadJobPageTemplateFile(layout.toStdString().c_str(), &page, false))
        return nullptr;
    const CFLAttrPageTemplate* attributes = page.GetAttrPage()->GetTemplateAttr();
    JobPaperInfo paper;
    if (!attributes->GetPaperSize(&paper))
        return nullptr;
    const QDateTime written = QFileInfo(layout).lastModified();
    // A layout file whose time cannot be read passes an empty date, and the other facts are still
    // shown.
    return std::make_unique<CFLPageTemplateInfoWnd>(paper.width, paper.height,
                                                    written.isValid() ? FormatDateTime(written) : QString(),
                                                    attributes->GetTemplateValue(), GetUnitType());
}
