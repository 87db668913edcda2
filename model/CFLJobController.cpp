#include "model/CFLJobController.h"

#include "common/PathStrings.h"
#include "common/StoredPath.h"
#include "model/CFLAttrJob.h"
#include "model/CFLClipboard.h"
#include "model/CFLJob.h"
#include "model/CFLPage.h"
#include "model/CFLPageEditServices.h"
#include "model/CFLPageStateNotify.h"
#include "model/CFLPageStateObserver.h"
#include "model/CFLStorageServices.h"
#include "model/FileWriteModes.h"
#include "model/commands/CFLAbstractCommand.h"
#include "model/commands/CommandBoundary.h"
#include "model/items/ItemKind.h"
#include "model/ItemEditRecorder.h"
#include "model/modes/CFLAbstractMode.h"
#include "model/modes/CFLModeFactory.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/trackers/TrackerType.h"
#include "model/CFLAbstractViewProxy.h"

namespace {

CFLJobController* instance = nullptr;

// Below this much memory the system can still give, memory is low.
constexpr std::uint64_t kLowSystemAvailable = 300ull * 1024 * 1024;

// The mode's answer to `call`, or `withoutMode` when there is no mode. The
// mode builds, runs and records commands here: this is where running out of
// memory stops.
template <typename Result, typename Call>
Result Forward(CFLAbstractMode* mode, Result withoutMode, Call call)
{
    if (!mode)
        return withoutMode;
    return AtCommandBoundary([&]() -> Result { return call(*mode); });
}

}  // namespace

CFLJobController* CFLJobController::GetInstance()
{
    if (!instance)
        instance = new CFLJobController;
    return instance;
}

CFLJobController* CFLJobController::GetExistingInstance() { return instance; }

void CFLJobController::DeleteInstance()
{
    // The instance stays reachable while it is torn down: the commands and
    // pages it deletes may still ask for it, and find no job or mode then.
    delete instance;
    instance = nullptr;
}

CFLAbstractViewProxy* CFLJobController::InstanceViewProxy()
{
    CFLJobController* controller = GetInstance();
    return controller ? controller->GetViewProxy() : nullptr;
}

CFLJobController::CFLJobController()
    : notifier_(std::make_unique<CFLPageStateNotify>(this))
{
}

CFLJobController::~CFLJobController()
{
    mode_.reset();
    job_.reset();
    notifier_.reset();
    CFLClipboard::DestroyInstance();
    if (viewProxy_)
        viewProxy_->SetPageSource(nullptr);
}

bool CFLJobController::OpenJob(CFLAttrJob* attributes)
{
    if (!attributes)
        return false;
    job_.reset();
    job_ = std::make_unique<CFLJob>(attributes, this);
    return true;
}

bool CFLJobController::CloseJob()
{
    job_.reset();
    if (viewProxy_)
        return viewProxy_->ResetZoom();
    return true;
}

CFLAttrJob* CFLJobController::GetAttrJob() const
{
    return job_ ? job_->GetAttrJob() : nullptr;
}

bool CFLJobController::IsModified() const
{
    return job_ && job_->IsModified();
}

bool CFLJobController::SetModified(bool value)
{
    return job_ && job_->SetModified(value);
}

bool CFLJobController::ResetModified()
{
    return job_ && job_->ResetModified();
}

bool CFLJobController::DiscardHistory()
{
    return job_ && job_->DiscardHistory();
}

bool CFLJobController::CheckMemory(bool discardWhenLow)
{
    return CheckMemory(discardWhenLow, platform::MemoryStatus::Read());
}

bool CFLJobController::CheckMemory(bool discardWhenLow, const platform::MemoryFigures& figures)
{
    if (!IsMemoryLow(figures))
        return true;
    if (discardWhenLow && job_)
        job_->DiscardHistory();
    return false;
}

bool CFLJobController::IsMemoryLow(const platform::MemoryFigures& figures)
{
    if (figures.systemAvailable && *figures.systemAvailable < kLowSystemAvailable)
        return true;
    if (figures.processResident && figures.processLimit)
        return *figures.processResident > *figures.processLimit / 5 * 4;
    return false;
}

int CFLJobController::Undo()
{
    return job_ ? job_->Undo() : kCmdCannotUndo;
}

int CFLJobController::Redo()
{
    return job_ ? job_->Redo() : kCmdCannotRedo;
}

int CFLJobController::AddCommand(std::unique_ptr<CFLAbstractCommand>& command)
{
    if (!job_)
        return kCmdNotRecorded;
    // Any other edit lets the next paste land on the copied items again; a
    // paste locks the clipboard while it records itself.
    if (CFLClipboard* clipboard = CFLClipboard::GetInstance())
        clipboard->SetPasteOffset(false);
    return job_->Execute(command);
}

int CFLJobController::GetUndoCount() const
{
    return job_ ? job_->GetUndoCount() : 0;
}

int CFLJobController::GetRedoCount() const
{
    return job_ ? job_->GetRedoCount() : 0;
}

short CFLJobController::SetMode(int id)
{
    if (mode_ && id == modeId_)
        return 1;
    if (mode_) {
        DeselectAll();
        mode_.reset();
        modeId_ = kModeNone;
    }
    CFLModeFactory* factory = CFLModeFactory::Installed();
    if (!IsKnownModeId(id) || !factory)
        return 0;
    mode_ = factory->CreateMode(id, this);
    if (!mode_)
        return 0;
    modeId_ = id;
    return 1;
}

int CFLJobController::GetModeId() const
{
    return mode_ ? modeId_ : kModeNone;
}

bool CFLJobController::SetDragState(bool drag)
{
    return mode_ && mode_->SetDragState(drag);
}

bool CFLJobController::GetDragState(bool* out) const
{
    return mode_ && mode_->GetDragState(out);
}

int CFLJobController::EndTextEdit()
{
    return Forward<int>(mode_.get(), kCmdMissing, [](CFLAbstractMode& mode) { return mode.EndTextEdit(); });
}

CFLAbstractMode* CFLJobController::InputMode() const
{
    return job_ && job_->GetCurrentPage() ? mode_.get() : nullptr;
}

int CFLJobController::OnLButtonDown(unsigned keyFlags, int x, int y)
{
    return Forward<int>(InputMode(), kCmdMissing,
                        [=](CFLAbstractMode& mode) { return mode.OnLButtonDown(keyFlags, x, y); });
}

int CFLJobController::OnLButtonDblClk(unsigned keyFlags, int x, int y)
{
    return Forward<int>(InputMode(), kCmdMissing,
                        [=](CFLAbstractMode& mode) { return mode.OnLButtonDblClk(keyFlags, x, y); });
}

int CFLJobController::OnLButtonUp(unsigned keyFlags, int x, int y)
{
    return Forward<int>(InputMode(), kCmdMissing,
                        [=](CFLAbstractMode& mode) { return mode.OnLButtonUp(keyFlags, x, y); });
}

int CFLJobController::OnRButtonDown(unsigned keyFlags, int x, int y)
{
    return Forward<int>(InputMode(), kCmdMissing,
                        [=](CFLAbstractMode& mode) { return mode.OnRButtonDown(keyFlags, x, y); });
}

int CFLJobController::OnRButtonUp(unsigned keyFlags, int x, int y)
{
    return Forward<int>(InputMode(), kCmdMissing,
                        [=](CFLAbstractMode& mode) { return mode.OnRButtonUp(keyFlags, x, y); });
}

int CFLJobController::OnMouseMove(unsigned keyFlags, int x, int y)
{
    return Forward<int>(InputMode(), kCmdMissing, [=](CFLAbstractMode& mode) {
        if (mode.IsDragging())
            return mode.OnDrag(keyFlags, mode.GetDragStart(), CFLPoint {x, y});
        return mode.OnMouseMove(keyFlags, x, y);
    });
}

int CFLJobController::OnKeyDown(unsigned virtualKey, unsigned flags)
{
    return Forward<int>(InputMode(), kCmdMissing,
                        [=](CFLAbstractMode& mode) { return mode.OnKeyDown(virtualKey, flags); });
}

int CFLJobController::OnKeyUp(unsigned virtualKey, unsigned flags)
{
    return Forward<int>(InputMode(), kCmdMissing,
                        [=](CFLAbstractMode& mode) { return mode.OnKeyUp(virtualKey, flags); });
}

bool CFLJobController::DeleteSelection()
{
    return Forward(mode_.get(), false, [](CFLAbstractMode& mode) { return mode.DeleteSelection() != 0; });
}

bool CFLJobController::SelectAll()
{
    return Forward(mode_.get(), false, [](CFLAbstractMode& mode) { return mode.SelectAll() == kCmdOk; });
}

short CFLJobController::ChangeZOrder(int kind)
{
    return Forward<short>(mode_.get(), 0, [=](CFLAbstractMode& mode) { return mode.ChangeZOrder(kind); });
}

short CFLJobController::GroupSelection()
{
    return Forward<short>(mode_.get(), 0, [](CFLAbstractMode& mode) { return mode.GroupSelection(); });
}

short CFLJobController::UngroupSelection()
{
    return Forward<short>(mode_.get(), 0, [](CFLAbstractMode& mode) { return mode.UngroupSelection(); });
}

short CFLJobController::ArrangePosition(int kind)
{
    return Forward<short>(mode_.get(), 0, [=](CFLAbstractMode& mode) { return mode.ArrangePosition(kind); });
}

short CFLJobController::ArrangeSize(int kind)
{
    return Forward<short>(mode_.get(), 0, [=](CFLAbstractMode& mode) { return mode.ArrangeSize(kind); });
}

int CFLJobController::RotateFlip(float angle, int flipFlags, int changeMask)
{
    return Forward<int>(mode_.get(), kCmdMissing,
                        [=](CFLAbstractMode& mode) { return mode.RotateFlip(angle, flipFlags, changeMask); });
}

int CFLJobController::SetPositionSize(const FlRect& dimensions, int changeMask)
{
    return Forward<int>(mode_.get(), kCmdMissing,
                        [=](CFLAbstractMode& mode) { return mode.SetPositionSize(dimensions, changeMask); });
}

int CFLJobController::SetFillStroke(const FillAttr& fill, const StrokeAttr& stroke, int changeMask)
{
    return Forward<int>(mode_.get(), kCmdMissing,
                        [&](CFLAbstractMode& mode) { return mode.SetFillStroke(fill, stroke, changeMask); });
}

int CFLJobController::SetShadow(const ShadowAttr& shadow, int changeMask)
{
    return Forward<int>(mode_.get(), kCmdMissing,
                        [&](CFLAbstractMode& mode) { return mode.SetShadow(shadow, changeMask); });
}

int CFLJobController::SetTextStyle(const TextAttr& style, int changeMask)
{
    return Forward<int>(mode_.get(), kCmdMissing,
                        [&](CFLAbstractMode& mode) { return mode.SetTextStyle(style, changeMask); });
}

int CFLJobController::SetTransparency(int percent)
{
    return Forward<int>(mode_.get(), kCmdMissing,
                        [=](CFLAbstractMode& mode) { return mode.SetTransparency(percent); });
}

int CFLJobController::SetPhotoIndicate(int indicateType)
{
    return Forward<int>(mode_.get(), kCmdMissing,
                        [=](CFLAbstractMode& mode) { return mode.SetPhotoIndicate(indicateType); });
}

int CFLJobController::ExchangePhotos()
{
    return Forward<int>(mode_.get(), kCmdMissing, [](CFLAbstractMode& mode) { return mode.ExchangePhotos(); });
}

int CFLJobController::RotatePhoto()
{
    return Forward<int>(mode_.get(), kCmdMissing, [](CFLAbstractMode& mode) { return mode.RotatePhoto(); });
}

int CFLJobController::AssociateLayoutFrame(bool associate)
{
    return Forward<int>(mode_.get(), kCmdMissing,
                        [=](CFLAbstractMode& mode) { return mode.AssociateLayoutFrame(associate); });
}

int CFLJobController::RetouchBrightnessContrast()
{
    return Forward<int>(mode_.get(), kCmdMissing,
                        [](CFLAbstractMode& mode) { return mode.RetouchBrightnessContrast(); });
}

int CFLJobController::RetouchCropCut()
{
    return Forward<int>(mode_.get(), kCmdMissing, [](CFLAbstractMode& mode) { return mode.RetouchCropCut(); });
}

int CFLJobController::RetouchSepiaMono()
{
    return Forward<int>(mode_.get(), kCmdMissing, [](CFLAbstractMode& mode) { return mode.RetouchSepiaMono(); });
}

int CFLJobController::RetouchSoftEdge()
{
    return Forward<int>(mode_.get(), kCmdMissing, [](CFLAbstractMode& mode) { return mode.RetouchSoftEdge(); });
}

int CFLJobController::RetouchTranslateColor()
{
    return Forward<int>(mode_.get(), kCmdMissing,
                        [](CFLAbstractMode& mode) { return mode.RetouchTranslateColor(); });
}

short CFLJobController::DeselectAll()
{
    CFLPage* page = GetCurrentPage();
    ItemArray selected;
    if (!page || page->GetSelectedItems(&selected) != kCmdOk || selected.empty())
        return 1;
    std::vector<RedrawArea> areas;
    for (CFLAbstractTracker* tracker : selected) {
        tracker->Select(false);
        tracker->SetPrimary(false);
        std::vector<RedrawArea> own;
        if (tracker->GetInvalidRects(&own))
            areas.insert(areas.end(), own.begin(), own.end());
    }
    RedrawAreas(nullptr, std::move(areas));
    Notify(kPageStateSelection);
    return 1;
}

namespace {

// How far a duplicate lands from its original, in x and y.
constexpr int kDuplicateOffset = 500;
// The most text items a page holds.
constexpr int kMaxTextItems = 25;

// The trackers a duplicate of the selection is made of: layout frames and
// trackers without item are not duplicated, and a caption comes with its
// photo frame.
ItemArray DuplicateSources(const ItemArray& selected)
{
    ItemArray sources;
    for (CFLAbstractTracker* tracker : selected) {
        const int kind = tracker->GetItemKind();
        if (kind == -1 || kind == kItemLayoutFrame)
            continue;
        if (CFLAbstractTracker* source = CFLClipboard::CopySource(tracker, selected))
            sources.push_back(source);
    }
    return sources;
}

}  // namespace

int CFLJobController::Copy()
{
    return AtCommandBoundary([&]() -> int {
        CFLClipboard* clipboard = CFLClipboard::GetInstance();
        if (!clipboard)
            return kCmdMissing;
        ItemArray selected;
        if (CFLPage* page = GetCurrentPage()) {
            page->GetSelectedItems(&selected);
            // The z indexes let the pasted copies be sorted back into
            // drawing order.
            page->NumberItems();
        }
        clipboard->SetItems(std::move(selected));
        return kCmdOk;
    });
}

int CFLJobController::Cut()
{
    Copy();
    CFLPage* page = GetCurrentPage();
    CFLPageEditServices* services = CFLPageEditServices::Get();
    if (!page || !services)
        return kCmdMissing;
    return AtCommandBoundary([&]() -> int {
        ItemArray selected;
        page->GetSelectedItems(&selected);
        std::unique_ptr<CFLAbstractCommand> command = services->NewDeleteItemCommand(selected);
        return command ? CFLPage::ExecuteAndRecord(*this, std::move(command), true) : kCmdOutOfMemory;
    });
}

int CFLJobController::Paste()
{
    return AtCommandBoundary([&]() -> int {
        CFLClipboard* clipboard = CFLClipboard::GetInstance();
        CFLPage* page = GetCurrentPage();
        CFLPageEditServices* services = CFLPageEditServices::Get();
        if (!clipboard || !page || !services)
            return kCmdMissing;
        std::vector<std::unique_ptr<CFLAbstractTracker>> pasted;
        clipboard->GetPasteTrackers(&pasted);
        // Copied together with their layout frame, members stay with the
        // pasted frame; copied alone, they join the page's one.
        return ItemEditRecorder(*this, *page, *services)
            .AddAsOneStep(std::move(pasted), !clipboard->HasLayoutFrame(), clipboard);
    });
}

int CFLJobController::Duplicate()
{
    CFLPage* page = GetCurrentPage();
    CFLPageEditServices* services = CFLPageEditServices::Get();
    if (!page || !services)
        return kCmdMissing;
    return AtCommandBoundary([&]() -> int {
        ItemArray selected;
        page->GetSelectedItems(&selected);
        const ItemArray sources = DuplicateSources(selected);
        std::vector<std::unique_ptr<CFLAbstractTracker>> clones;
        clones.reserve(2 * sources.size());
        for (CFLAbstractTracker* source : sources) {
            std::unique_ptr<CFLAbstractTracker> clone = source->Clone(1);
            if (!clone)
                return kCmdOutOfMemory;
            std::unique_ptr<CFLAbstractTracker> caption = CFLAbstractTracker::TakeLinkedClone(*clone);
            // The frame moves its caption along.
            clone->Offset(kDuplicateOffset, kDuplicateOffset);
            clones.push_back(std::move(clone));
            if (caption)
                clones.push_back(std::move(caption));
        }
        return ItemEditRecorder(*this, *page, *services).AddAsOneStep(std::move(clones), true, nullptr);
    });
}

int CFLJobController::ClearClipboard()
{
    return AtCommandBoundary([]() -> int {
        CFLClipboard* clipboard = CFLClipboard::GetInstance();
        return clipboard && clipboard->Clear() ? kCmdOk : kCmdMissing;
    });
}

int CFLJobController::GetClipboardState(bool* hasLayoutFrame)
{
    return AtCommandBoundary([&]() -> int {
        CFLClipboard* clipboard = CFLClipboard::GetInstance();
        if (!clipboard || !hasLayoutFrame)
            return kCmdMissing;
        *hasLayoutFrame = clipboard->HasLayoutFrame();
        return kCmdOk;
    });
}

bool CFLJobController::CanPaste()
{
    return AtCommandBoundary([]() -> bool {
        CFLClipboard* clipboard = CFLClipboard::GetInstance();
        return clipboard && clipboard->CanPaste();
    });
}

int CFLJobController::ToggleFileNameAssociation()
{
    CFLPage* page = GetCurrentPage();
    if (!page)
        return 1;
    CFLPageEditServices* services = CFLPageEditServices::Get();
    return AtCommandBoundary([&]() -> int {
        ItemArray selected;
        if (page->GetSelectedItems(&selected) != kCmdOk || selected.empty())
            return 1;
        if (!services)
            return kCmdMissing;
        // Positive when more of the selected photo frames show a caption
        // than not.
        int balance = 0;
        for (const CFLAbstractTracker* tracker : selected) {
            if (tracker->GetTypeCode() == kTrackerPhotoFrame)
                balance += tracker->GetLinkedTracker() ? 1 : -1;
        }
        std::unique_ptr<CFLAbstractCommand> command;
        if (balance > 0) {
            command = services->NewCancelAssociateWithFilenameCommand(selected);
        } else {
            int texts = 0;
            const int check = page->CountItems(kItemText, &texts);
            if (check != kCmdOk)
                return check;
            const int free = kMaxTextItems - texts;
            if (free < 0 || free < -balance)
                return kCmdTextLimit;
            command = services->NewAssociateWithFilenameCommand(selected);
        }
        return command ? CFLPage::ExecuteAndRecord(*this, std::move(command), true) : kCmdOutOfMemory;
    });
}

short CFLJobController::GetSelectedItems(ItemArray* out) const
{
    CFLPage* page = GetCurrentPage();
    return page ? page->GetSelectedItems(out) : 0;
}

int CFLJobController::GetItemsAt(int x, int y, ItemArray* out) const
{
    CFLPage* page = GetCurrentPage();
    ItemArray* current = nullptr;
    if (!page || !out || !page->GetCurrentItemArray(&current) || !current)
        return kCmdMissing;
    out->clear();
    for (CFLAbstractTracker* tracker : *current) {
        if (tracker && tracker->HitTest(x, y, false) != 0)
            out->push_back(tracker);
    }
    return kCmdOk;
}

int CFLJobController::GetSelectionKind() const
{
    CFLPage* page = GetCurrentPage();
    return page ? page->GetSelectionKind() : -1;
}

int CFLJobController::CountItems(int kind, int* count) const
{
    CFLPage* page = GetCurrentPage();
    return page ? page->CountItems(kind, count) : kCmdMissing;
}

bool CFLJobController::GetPhotoFrames(ItemArray* out) const
{
    CFLPage* page = GetCurrentPage();
    return page && page->GetPhotoFrames(out);
}

bool CFLJobController::GetFrameNumberAreas(std::vector<RedrawArea>* out) const
{
    CFLPage* page = GetCurrentPage();
    return page && page->GetFrameNumberAreas(out);
}

int CFLJobController::GetLayoutFrame(CFLAbstractTracker** out) const
{
    CFLPage* page = GetCurrentPage();
    return page ? page->GetLayoutFrame(out) : kCmdMissing;
}

CFLAbstractTracker* CFLJobController::GetEmptyPhotoFrameAt(int x, int y, int* count) const
{
    CFLPage* page = GetCurrentPage();
    return page ? page->GetEmptyPhotoFrameAt(x, y, count) : nullptr;
}

int CFLJobController::NumberItems()
{
    CFLPage* page = GetCurrentPage();
    return page ? page->NumberItems() : kCmdMissing;
}

bool CFLJobController::CanScaleSelection(int x, int y, double sx, double sy, int flags) const
{
    CFLPage* page = GetCurrentPage();
    return page && page->CanScaleSelection(x, y, sx, sy, flags);
}

bool CFLJobController::PushItemArray(ItemArray* array)
{
    CFLPage* page = GetCurrentPage();
    return page && page->PushItemArray(array);
}

int CFLJobController::GetCurrentItemArrayIndex() const
{
    CFLPage* page = GetCurrentPage();
    return page ? page->GetCurrentItemArrayIndex() : 0;
}

bool CFLJobController::PopItemArray(ItemArray* array)
{
    CFLPage* page = GetCurrentPage();
    return page && page->PopItemArray(array);
}

bool CFLJobController::RestoreItemArray(ItemArray* array)
{
    CFLPage* page = GetCurrentPage();
    return page && page->RestoreItemArray(array);
}

bool CFLJobController::DiscardItemArray(ItemArray* array)
{
    CFLPage* page = GetCurrentPage();
    return page && page->DiscardItemArray(array);
}

int CFLJobController::AddLayoutFrame(std::shared_ptr<gfx::Bitmap> bitmap, const char* framePath,
                                     const std::vector<PhotoWindowRect>& windows)
{
    CFLPage* page = GetCurrentPage();
    return page ? page->AddLayoutFrame(*this, std::move(bitmap), framePath, windows) : kCmdMissing;
}

int CFLJobController::ReplaceLayoutFrame(std::shared_ptr<gfx::Bitmap> bitmap, const char* framePath,
                                         const std::vector<PhotoWindowRect>& windows)
{
    CFLPage* page = GetCurrentPage();
    return page ? page->ReplaceLayoutFrame(*this, std::move(bitmap), framePath, windows) : kCmdMissing;
}

bool CFLJobController::ReplaceSelectedImage(std::shared_ptr<gfx::Bitmap> bitmap, int kind, const char* path)
{
    CFLPage* page = GetCurrentPage();
    return page && page->ReplaceSelectedImage(*this, std::move(bitmap), kind, path);
}

int CFLJobController::ReplacePageTemplate(CFLPage* templatePage, const char* templateFolder)
{
    CFLPage* page = GetCurrentPage();
    return page ? page->ReplacePageTemplate(*this, templatePage, templateFolder) : kCmdMissing;
}

int CFLJobController::AddEmptyPhotoFrame()
{
    CFLPage* page = GetCurrentPage();
    return page ? page->AddEmptyPhotoFrame(*this) : kCmdMissing;
}

int CFLJobController::AddGuide(int orientation, int position)
{
    CFLPage* page = GetCurrentPage();
    return page ? page->AddGuide(*this, orientation, position) : kCmdMissing;
}

int CFLJobController::InsertImages(const std::vector<ImageInsertRecord>& records, int placement)
{
    CFLPage* page = GetCurrentPage();
    return page ? page->InsertImages(*this, records, placement) : kCmdMissing;
}

bool CFLJobController::Notify(int pageStateCode)
{
    if (!notifier_)
        return false;
    notifier_->RefreshAndNotify(pageStateCode);
    return true;
}

bool CFLJobController::AttachObserver(CFLPageStateObserver* observer)
{
    return notifier_ && notifier_->AttachAndBind(observer);
}

bool CFLJobController::DetachObserver(CFLPageStateObserver* observer)
{
    return notifier_ && notifier_->Detach(observer);
}

int CFLJobController::GetPageCount() const
{
    return job_ ? job_->GetPageCount() : 0;
}

CFLPage* CFLJobController::GetPage(int index) const
{
    return job_ ? job_->GetPage(index) : nullptr;
}

CFLPage* CFLJobController::GetCurrentPage() const
{
    return job_ ? job_->GetCurrentPage() : nullptr;
}

short CFLJobController::GetCurrentPageIndex() const
{
    return job_ ? job_->GetCurrentPageIndex() : 0;
}

bool CFLJobController::SelectPage(short index)
{
    return job_ && job_->SelectPage(index);
}

bool CFLJobController::SetCurrentPage(CFLPage* page)
{
    return job_ && job_->SetCurrentPage(page);
}

int CFLJobController::MovePage(int from, int to)
{
    return job_ ? job_->MovePage(from, to) : kCmdMissing;
}

int CFLJobController::DeletePage(short index)
{
    return job_ ? job_->DeletePage(index) : kCmdMissing;
}

int CFLJobController::CopyPageItems(CFLPage* source, CFLPage* target)
{
    return job_ ? job_->CopyPageItems(source, target) : kCmdMissing;
}

bool CFLJobController::GetPageSize(FlSize* out) const
{
    return job_ && job_->GetPageSize(out);
}

int CFLJobController::ChangePageBackground(const BgInfo* background)
{
    CFLPage* page = GetCurrentPage();
    return page ? page->ChangePageBackground(*this, background) : kCmdNoCurrentPage;
}

bool CFLJobController::DrawCurrentPage(CFLAbstractViewProxy* proxy, gfx::Dc* dc)
{
    CFLPage* page = GetCurrentPage();
    return page && proxy && proxy->DrawPage(page, dc);
}

bool CFLJobController::GetGuides(ItemArray* out) const
{
    CFLPage* page = GetCurrentPage();
    return page && page->GetGuides(out);
}

short CFLJobController::GetCurrentItemArray(ItemArray** out) const
{
    CFLPage* page = GetCurrentPage();
    return page ? page->GetCurrentItemArray(out) : 0;
}

bool CFLJobController::IsAcceptableRect(const FlRect* rect) const
{
    return job_ && job_->IsAcceptableRect(rect);
}

bool CFLJobController::IsAcceptableLine(const FlPoint* p1, const FlPoint* p2) const
{
    return job_ && job_->IsAcceptableLine(p1, p2);
}

bool CFLJobController::SetViewProxy(CFLAbstractViewProxy* proxy)
{
    // An adapter let go may outlive the controller: it must not keep asking
    // for pages.
    if (viewProxy_ && viewProxy_ != proxy)
        viewProxy_->SetPageSource(nullptr);
    viewProxy_ = proxy;
    if (proxy)
        proxy->SetPageSource(this);
    return true;
}

short CFLJobController::RedrawAreas(gfx::Dc* dc, std::vector<RedrawArea> areas)
{
    if (!viewProxy_)
        return 0;
    viewProxy_->RedrawAreas(dc, std::move(areas));
    return 1;
}

bool CFLJobController::SetZoom(int zoom)
{
    return viewProxy_ && viewProxy_->SetZoom(zoom);
}

bool CFLJobController::SetCursorKind(int hitCode, bool apply)
{
    return viewProxy_ && viewProxy_->SetCursorKind(hitCode, apply);
}

bool CFLJobController::ShowGrid(bool show)
{
    return viewProxy_ && viewProxy_->ShowGrid(show);
}

bool CFLJobController::SetGridPitch(float inches)
{
    return viewProxy_ && viewProxy_->SetGridPitch(inches);
}

bool CFLJobController::ShowFrameNumbers(bool show)
{
    return viewProxy_ && viewProxy_->ShowFrameNumbers(show);
}

bool CFLJobController::IsGridShown() const
{
    return viewProxy_ && viewProxy_->IsGridShown();
}

bool CFLJobController::GetGridPitch(int* out) const
{
    return viewProxy_ && viewProxy_->GetGridPitch(out);
}

bool CFLJobController::AreFrameNumbersShown() const
{
    return viewProxy_ && viewProxy_->AreFrameNumbersShown();
}

void CFLJobController::ShowGuides(int orientation, bool show)
{
    if (viewProxy_)
        viewProxy_->ShowGuides(orientation, show);
}

bool CFLJobController::AreHorizontalGuidesShown() const
{
    return viewProxy_ && viewProxy_->AreHorizontalGuidesShown();
}

bool CFLJobController::AreVerticalGuidesShown() const
{
    return viewProxy_ && viewProxy_->AreVerticalGuidesShown();
}

bool CFLJobController::GetVisibleRect(FlRect* out) const
{
    return viewProxy_ && out && viewProxy_->GetVisibleRect(out);
}

bool CFLJobController::GetVisiblePageArea(FlRect* out) const
{
    return viewProxy_ && out && viewProxy_->GetVisiblePageArea(out);
}

bool CFLJobController::IsAutoRotateEnabled() const
{
    return viewProxy_ && viewProxy_->IsAutoRotateEnabled();
}

int CFLJobController::GetDefaultFontName(std::string* out) const
{
    if (!viewProxy_ || !out || !viewProxy_->GetDefaultFontName(out))
        return kCmdMissing;
    return kCmdOk;
}

void CFLJobController::RefreshPhotoPalette()
{
    if (viewProxy_)
        viewProxy_->RefreshPhotoPalette();
}

int CFLJobController::DrawRectFeedback(gfx::Dc* dc, const FlRect& newRect, const FlRect& previousRect,
                                       int shapeKind, float newAngle, float previousAngle)
{
    if (!viewProxy_)
        return 0;
    return viewProxy_->DrawRectFeedback(dc, newRect, previousRect, shapeKind, newAngle, previousAngle);
}

int CFLJobController::DrawLineFeedback(gfx::Dc* dc, const FlPoint& newStart, const FlPoint& newEnd,
                                       const FlPoint& previousStart, const FlPoint& previousEnd, float newAngle,
                                       float previousAngle)
{
    if (!viewProxy_)
        return 0;
    return viewProxy_->DrawLineFeedback(dc, newStart, newEnd, previousStart, previousEnd, newAngle, previousAngle);
}

int CFLJobController::DrawLineRotateFeedback(gfx::Dc* dc, const FlPoint& start, const FlPoint& end,
                                             float newRotation, float previousRotation, float lineAngle,
                                             bool aboutOwnCentre, const FlPoint& pivot)
{
    if (!viewProxy_)
        return 0;
    return viewProxy_->DrawLineRotateFeedback(dc, start, end, newRotation, previousRotation, lineAngle,
                                              aboutOwnCentre, pivot);
}

int CFLJobController::DrawRectRotateFeedback(gfx::Dc* dc, const FlRect& rect, int shapeKind, float newRotation,
                                             float previousRotation, float ownAngle, bool aboutOwnCentre,
                                             const FlPoint& pivot)
{
    if (!viewProxy_)
        return 0;
    return viewProxy_->DrawRectRotateFeedback(dc, rect, shapeKind, newRotation, previousRotation, ownAngle,
                                              aboutOwnCentre, pivot);
}

namespace {

// Where a page's stored file lies in its job's folder; false without a folder
// or when the stored path would lead out of it (a crafted job file must not
// reach files elsewhere).
bool PagePathInJobFolder(const CFLAttrJob& job, const std::string& stored, std::string* native)
{
    const char* folder = job.GetJobFolder();
    return folder && StoredPathToNative(folder, stored, native);
}

// Reads the page's file from the job's folder, the job resolving the names of
// its items.
bool ReadPageOfJob(CFLAttrJob* job, CFLPage* page)
{
    CFLStorageServices* storage = CFLStorageServices::Get();
    if (!storage || !job || !page)
        return false;
    const char* stored = page->GetAttrPage()->GetXmlFilePath();
    std::string path;
    if (!stored || !PagePathInJobFolder(*job, stored, &path) || !storage->FileExists(path))
        return false;
    return storage->ReadPageFile(path, page, job, false, true);
}

}  // namespace

bool CFLJobController::ReadJobFile(const char* path, CFLAttrJob* out)
{
    CFLStorageServices* storage = CFLStorageServices::Get();
    return storage && path && out && storage->ReadJobFile(path, out, false);
}

bool CFLJobController::ReadJobTemplateFile(const char* path, CFLAttrJob* out)
{
    CFLStorageServices* storage = CFLStorageServices::Get();
    return storage && path && out && storage->ReadJobFile(path, out, true);
}

bool CFLJobController::ReadJobPageTemplateFile(const char* path, CFLPage* page, bool readItems)
{
    CFLStorageServices* storage = CFLStorageServices::Get();
    if (!storage || !path || !page || !job_ || !storage->FileExists(path))
        return false;
    return storage->ReadPageFile(path, page, job_->GetAttrJob(), true, readItems);
}

bool CFLJobController::ReadJobPageFile(CFLPage* page)
{
    return job_ && ReadPageOfJob(job_->GetAttrJob(), page);
}

bool CFLJobController::ReadJobPageFileAt(int index)
{
    return job_ && ReadJobPageFile(GetPage(index));
}

bool CFLJobController::ReadJobPageFileOfJob(CFLAttrJob* job, int index)
{
    return job && ReadPageOfJob(job, job->GetPage(index));
}

bool CFLJobController::WriteJobFile(CFLAttrJob* job, int type)
{
    CFLStorageServices* storage = CFLStorageServices::Get();
    if (!storage || !job)
        return false;
    std::string path;
    switch (type) {
    case kJobWriteJob:
    case kJobWriteJobRewrite:
        if (const char* jobFile = job->GetJobFilePath())
            path = jobFile;
        break;
    case kJobWriteTemplate:
    case kJobWriteTemplateRewrite:
        job->GetTemplateAttr()->GetTemplateFilePath(&path);
        break;
    default:
        return false;
    }
    return !path.empty() && storage->WriteJobFile(path, job, type);
}

bool CFLJobController::WriteCurrentJobFile(int type)
{
    return job_ && WriteJobFile(job_->GetAttrJob(), type);
}

bool CFLJobController::WriteJobPageFile(CFLAttrJob* job, int index, int type)
{
    CFLStorageServices* storage = CFLStorageServices::Get();
    CFLPage* page = job ? job->GetPage(index) : nullptr;
    if (!storage || !page)
        return false;
    std::string path;
    switch (type) {
    case kPageWriteJob:
    case kPageWriteJobOther: {
        std::string stored;
        if (!page->GetAttrPage()->GetJobXmlFilePath(&stored) || !PagePathInJobFolder(*job, stored, &path))
            return false;
        break;
    }
    case kPageWriteTemplate:
    case kPageWriteTemplateOther:
        if (!page->GetAttrPage()->GetTemplateAttr()->GetTemplateFilePath(&path))
            return false;
        break;
    default:
        return false;
    }
    return MakeFolderPathStd(path) && storage->WritePageFile(path, page, job, type);
}

bool CFLJobController::WriteCurrentJobPageFile(int index, int type)
{
    return job_ && WriteJobPageFile(job_->GetAttrJob(), index, type);
}
