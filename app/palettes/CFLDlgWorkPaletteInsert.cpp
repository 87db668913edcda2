// The work palette's roads into the page: Insert, Replace and Drop for each
// tab, and the page templates and layout frames they place.

#include "app/palettes/CFLDlgWorkPalette.h"

#include "app/AppStringIds.h"
#include "app/session/JobSession.h"
#include "app/view/PageItemCounter.h"
#include "app/frame/CMainFrame.h"
#include "app/palettes/ClipartPalettePage.h"
#include "app/commands/PageLimitMessage.h"
#include "app/palettes/PhotoPalettePage.h"
#include "app/palettes/TemplatePalettePage.h"
#include "common/UserMessages.h"
#include "common/UserQuestions.h"
#include "model/CFLJobController.h"
#include "model/CFLPage.h"
#include "model/CmdResult.h"
#include "model/ImageInsertRecord.h"
#include "model/geometry/ItemLimits.h"
#include "model/geometry/ModelGeometry.h"
#include "model/items/ItemKind.h"
#include "platform/system/Screen.h"
#include "platform/gfx/Bitmap.h"
#include "storage/CFLWinJobMgr.h"
#include "view/imaging/ImagingHelpers.h"

#include <memory>
#include <optional>
#include <vector>

namespace {

// A picture file as it is, without colour conversion; null when it does not
// load.
std::shared_ptr<gfx::Bitmap> LoadPicture(const std::string& path)
{
    std::shared_ptr<gfx::Bitmap> bitmap = LoadBitmapColorManaged(path.c_str(), false);
    // A bitmap object can come back although its decoding failed, so both have to be checked.
    if (!bitmap || bitmap->DecodeFailed())
        return nullptr;
    return bitmap;
}

// One pixel is 0.1 mm on the page: the picture's rectangle centred there.
FlRect RectAround(const gfx::Bitmap& bitmap, FlPoint centre)
{
    // A picture of 640 by 480 pixels becomes 6400 by 4800 page units, which is 64 by 48 mm.
    return MakeRectAroundCenter(centre, FlSize{bitmap.Width() * 10, bitmap.Height() * 10});
}

// The pictures that load, each a record of the kind at its rectangle; a
// picture that does not load is left out.
std::vector<ImageInsertRecord> Records(const std::vector<std::string>& files, const std::vector<std::string>& paths,
                                       int kind, const FlPoint* centre)
{
    std::vector<ImageInsertRecord> records;
    // The lists run in parallel: files[i] is what gets loaded, paths[i] is what the record
    // carries, a photo's id or the clip-art file itself. Skipping a failed picture keeps the other
    // pairs together, and the shorter list ends the loop.
    for (std::size_t i = 0; i < files.size() && i < paths.size(); ++i) {
        std::shared_ptr<gfx::Bitmap> bitmap = LoadPicture(files[i]);
        if (!bitmap)
            continue;
        // Without a centre the rectangle stays at its default, as Insert for photos and both
        // Replace roads leave it; ReplaceSelectedImage is not even given one.
        const FlRect rect = centre ? RectAround(*bitmap, *centre) : FlRect{};
        // The bitmap is moved away here, so its size must have been read for the rectangle before.
        records.push_back({std::move(bitmap), kind, rect, paths[i]});
    }
    return records;
}

}  // namespace

std::optional<CFLDlgWorkPalette::RoadStart> CFLDlgWorkPalette::Start() const
{
    const RoadStart start{&session_.Controller(), session_.GetJobMgr()};
    // Nothing has been changed at this point, so the callers just return and do not call Finish.
    if (!frame_->GetEditView() || !start.controller || !start.jobMgr)
        return std::nullopt;
    // Loading pictures may need the memory the undo history holds.
    start.controller->CheckMemory(true);
    return start;
}

void CFLDlgWorkPalette::Finish(Road road)
{
    session_.Controller().SetMode(1);
    frame_->RefreshToolButtons();
    // A drop leaves the focus where the drag left it.
    if (road != Road::Drop)
        frame_->FocusEditView();
}

void CFLDlgWorkPalette::RefreshPhotoView()
{
    // The group view shows which photos are in use and needs its marks redone; any other view
    // records the current folder as recent instead.
    if (photos_->GetViewType() == PhotoPalettePage::kGroupView)
        photos_->RefreshUsedMarks();
    else
        photos_->AddCurrentFolderToRecent();
}

void CFLDlgWorkPalette::OnInsert()
{
    const platform::WaitCursor wait;
    const std::optional<RoadStart> start = Start();
    if (!start)
        return;
    // The photo and clip-art roads call Finish themselves. The template road reports its outcome,
    // and after Stopped, such as a cancelled question, Finish is skipped.
    switch (activeTab_) {
    case kPhotoTab: InsertPhotos(*start->controller); break;
    case kClipartTab: InsertCliparts(*start->controller); break;
    case kTemplateTab:
        if (PlaceTemplate(Road::Insert, *start->controller, *start->jobMgr) == Outcome::Finished)
            Finish(Road::Insert);
        break;
    default: break;
    }
}

void CFLDlgWorkPalette::InsertPhotos(CFLJobController& controller)
{
    if (photos_->GetSelectedCount() < 1)
        return;
    PageCounts page;
    PageItemCounter::CountPage(&controller, &page);
    // Checked before any picture is loaded, since Insert only fills frames that are already on the
    // page.
    if (page.emptyPhotoFrames < 1) {
        UserMessages::ShowWarning(kStringNoEmptyFrame, "");
        return;
    }
    std::vector<std::string> files;
    std::vector<std::string> ids;
    // The number of empty frames is the limit: with three empty frames and five photos selected, 3
    // is passed.
    if (photos_->GetSelectedImages(&files, &ids, page.emptyPhotoFrames) < 1)
        return;
    // The records carry the photo ids in their path field; the file paths serve only to load the
    // pictures.
    const int result = controller.InsertImages(Records(files, ids, kItemPhoto, nullptr), 0);
    if (result == kCmdPhotoLimit)
        ShowPageLimitMessage();
    else if (result == kCmdNoEmptyPhotoFrame)
        UserMessages::ShowWarning(kStringNoEmptyFrame, "");
    else if (result == kCmdOk)
        RefreshPhotoView();
    // Runs whatever InsertImages answered, so the edit mode and the focus come back after a
    // refused insertion too. The returns above come before any change to the page.
    Finish(Road::Insert);
}

void CFLDlgWorkPalette::InsertCliparts(CFLJobController& controller)
{
    const std::vector<std::string> files = cliparts_->GetSelectedFiles();
    FlRect visible;
    // The visible area decides the place, so without one there is nowhere to put the pictures.
    if (files.empty() || !controller.GetVisiblePageArea(&visible))
        return;
    // All the records get this same centre, so several selected pictures are given overlapping
    // rectangles.
    PlaceCliparts(files, GetRectCenter(visible), controller, Road::Insert);
}

void CFLDlgWorkPalette::PlaceCliparts(const std::vector<std::string>& files, FlPoint centre,
                                      CFLJobController& controller, Road road)
{
    // Insert and Drop share this step. The list is passed twice because a clip-art record is known
    // by the file it was loaded from.
    const int result = controller.InsertImages(Records(files, files, kItemClipart, &centre), 2);
    if (result == kCmdClipartLimit)
        ShowPageLimitMessage();
    else if (result == kCmdOk) {
        cliparts_->AddCurrentFolderToRecent();
        cliparts_->EnableControls(true);
    }
    Finish(road);
}

void CFLDlgWorkPalette::OnReplace()
{
    const platform::WaitCursor wait;
    const std::optional<RoadStart> start = Start();
    if (!start)
        return;
    switch (activeTab_) {
    case kPhotoTab: ReplacePhoto(*start->controller); break;
    case kClipartTab: ReplaceClipart(*start->controller); break;
    case kTemplateTab:
        if (PlaceTemplate(Road::Replace, *start->controller, *start->jobMgr) == Outcome::Finished)
            Finish(Road::Replace);
        break;
    default: break;
    }
}

void CFLDlgWorkPalette::ReplacePhoto(CFLJobController& controller)
{
    const int kind = controller.GetSelectionKind();
    // With no selection kind the road ends at once. A selected item of another kind is left alone
    // too, but there Finish still restores the mode and the focus.
    if (kind == -1)
        return;
    if (kind != kItemPhoto) {
        Finish(Road::Replace);
        return;
    }
    std::vector<std::string> files;
    std::vector<std::string> ids;
    // Replacing works on the selected item, so no count of frames is passed as the limit here.
    if (photos_->GetSelectedImages(&files, &ids, -1) < 1)
        return;
    bool all = true;
    // The call stands before "&& all" on purpose: the other way round, the first failure would
    // keep the remaining records from being tried. With results false and true, both are tried and
    // `all` ends up false.
    for (ImageInsertRecord& record : Records(files, ids, kItemPhoto, nullptr))
        all = controller.ReplaceSelectedImage(std::move(record.bitmap), kItemPhoto, record.path.c_str()) && all;
    if (all)
        RefreshPhotoView();
    Finish(Road::Replace);
}

void CFLDlgWorkPalette::ReplaceClipart(CFLJobController& controller)
{
    const std::vector<std::string> files = cliparts_->GetSelectedFiles();
    bool all = true;
    // One failed picture keeps the folder out of the recent list, yet the pictures after it are
    // still tried.
    for (ImageInsertRecord& record : Records(files, files, kItemClipart, nullptr))
        all = controller.ReplaceSelectedImage(std::move(record.bitmap), kItemClipart, record.path.c_str()) && all;
    if (all) {
        cliparts_->AddCurrentFolderToRecent();
        cliparts_->EnableControls(true);
    }
    Finish(Road::Replace);
}

bool CFLDlgWorkPalette::OnDropItems(int x, int y)
{
    const platform::WaitCursor wait;
    const std::optional<RoadStart> start = Start();
    if (!start)
        return false;
    // The photo and clip-art drops call Finish themselves and return false only when the page was
    // already full before anything was loaded.
    switch (activeTab_) {
    case kPhotoTab: return DropPhotos(*start->controller, x, y);
    case kClipartTab: return DropCliparts(*start->controller, x, y);
    case kTemplateTab: {
        // The template is placed where it belongs, not at the drop point.
        const bool finished =
            PlaceTemplate(Road::Drop, *start->controller, *start->jobMgr) == Outcome::Finished;
        if (finished)
            Finish(Road::Drop);
        return finished;
    }
    default: return false;
    }
}

bool CFLDlgWorkPalette::DropPhotos(CFLJobController& controller, int x, int y)
{
    int underPoint = 0;
    // An empty frame under the point comes first: the count found there becomes the limit, and the
    // limits for new frames are not looked at.
    controller.GetEmptyPhotoFrameAt(x, y, &underPoint);
    int limit = underPoint;
    if (limit < 1) {
        int photos = 0;
        int empty = 0;
        controller.CountItems(kItemPhoto, &photos);
        controller.CountItems(kItemEmptyPhotoFrame, &empty);
        // Filled and empty frames count together: four photos and two empty frames are checked as
        // six. A full page ends the drop here, before pictures are loaded.
        if (!ItemLimits::CanAddPhotoFrame(photos + empty)) {
            ShowPageLimitMessage();
            return false;
        }
        limit = ItemLimits::PhotoFrameRoom(photos + empty);
    }
    std::vector<std::string> files;
    std::vector<std::string> ids;
    photos_->GetSelectedImages(&files, &ids, limit);
    const FlPoint centre{x, y};
    // The records have a rectangle around the drop point in both cases, also when an empty frame
    // lies under it.
    const int result = controller.InsertImages(Records(files, ids, kItemPhoto, &centre), 1);
    if (result == kCmdPhotoLimit)
        ShowPageLimitMessage();
    else if (result == kCmdOk)
        RefreshPhotoView();
    Finish(Road::Drop);
    return true;
}

bool CFLDlgWorkPalette::DropCliparts(CFLJobController& controller, int x, int y)
{
    PageCounts page;
    PageItemCounter::CountPage(&controller, &page);
    // This only asks whether one more fits. When several files are selected, InsertImages can
    // still answer kCmdClipartLimit, and PlaceCliparts shows the message then.
    if (!ItemLimits::CanAddClipart(page.cliparts)) {
        ShowPageLimitMessage();
        return false;
    }
    PlaceCliparts(cliparts_->GetSelectedFiles(), FlPoint{x, y}, controller, Road::Drop);
    return true;
}

CFLDlgWorkPalette::Outcome CFLDlgWorkPalette::PlaceTemplate(Road road, CFLJobController& controller,
                                                           CFLWinJobMgr& jobMgr)
{
    // Counting ends a text edit under way, also where the counts go unused.
    PageCounts page;
    PageItemCounter::CountPage(&controller, &page);
    FlSize pageSize;
    const bool sized = controller.GetPageSize(&pageSize);
    // A drop needs the page size for either kind of template. Insert and Replace can place a page
    // template without it and need it only for a layout frame, which is tested further down.
    if (road == Road::Drop && !sized)
        return Outcome::Stopped;
    const std::string selected = templates_->GetSelectedPath();
    std::string tlxPath;
    if (IsPageTemplateFolder(selected, &tlxPath)) {
        // A page of guides only loses nothing worth a question.
        const bool holdsMore = page.total >= 1 && page.total != page.horizontalGuides + page.verticalGuides;
        // With two horizontal guides and one vertical one, a total of 3 means guides only and
        // Insert goes ahead unasked; a total of 4 brings the question. Replace asks even on an
        // empty page.
        if ((road == Road::Replace || holdsMore) && !UserQuestions::AskOkCancel(kStringReplacePageQuestion))
            return Outcome::Stopped;
        ApplyPageTemplate(tlxPath, controller, jobMgr);
        // ApplyPageTemplate reports nothing back, so once the question is passed the caller always
        // runs Finish.
        return Outcome::Finished;
    }
    if (!sized)
        return Outcome::Stopped;
    // When the page can take no further layout frame, Insert and Drop replace the existing one
    // instead of being refused.
    const bool replace = road == Road::Replace || !ItemLimits::CanAddLayoutFrame(page.layoutFrames);
    return PlaceLayoutFrame(selected, pageSize, replace, controller);
}

CFLDlgWorkPalette::Outcome CFLDlgWorkPalette::PlaceLayoutFrame(const std::string& path, const FlSize& pageSize,
                                                               bool replace, CFLJobController& controller)
{
    // The photo windows come from the same decoding as the bitmap, done for this page size, and
    // must go to the controller together with it.
    std::vector<PhotoWindowRect> windows;
    std::shared_ptr<gfx::Bitmap> bitmap =
        DecodeFrameFileWithWindows(path.c_str(), 0, 0, pageSize.cx, pageSize.cy, &windows);
    if (!bitmap || bitmap->DecodeFailed())
        return Outcome::Stopped;
    const int result = replace ? controller.ReplaceLayoutFrame(bitmap, path.c_str(), windows)
                               : controller.AddLayoutFrame(bitmap, path.c_str(), windows);
    // Only this result gets a message. Each Stopped below leaves the recent folders and the used
    // marks alone and makes the caller skip Finish.
    if (result == kCmdPhotoLimit) {
        UserMessages::ShowPlain(kStringPageLimit);
        return Outcome::Stopped;
    }
    if (result != kCmdOk)
        return Outcome::Stopped;
    templates_->AddCurrentFolderToRecent();
    photos_->RefreshUsedMarks();
    return Outcome::Finished;
}

void CFLDlgWorkPalette::ApplyPageTemplate(const std::string& tlxPath, CFLJobController& controller,
                                          CFLWinJobMgr& jobMgr)
{
    // Read into a page of its own, so that a template that cannot be read
    // leaves the current page as it was.
    auto page = std::make_unique<CFLPage>();
    // The order matters: images are loaded only once the template has been read into the page, and
    // the current page is replaced only after both succeeded.
    if (jobMgr.ApplyPageTemplate(&controller, tlxPath.c_str(), page.get()) && page->LoadImages() == 1) {
        // For "/t/Wedding.PTF/Wedding.TLX" this is "/t/Wedding.PTF".
        const std::string folder = tlxPath.substr(0, tlxPath.rfind('/'));
        // `page` still owns the object and destroys it on return, so the controller must not keep
        // this pointer.
        if (controller.ReplacePageTemplate(page.get(), folder.c_str()) == kCmdOk)
            templates_->AddCurrentFolderToRecent();
    }
    photos_->RefreshUsedMarks();
}
