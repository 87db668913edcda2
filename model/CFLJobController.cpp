#include "model/CFLJobController.h"

#include "model/CFLAttrJob.h"
#include "model/CFLJob.h"
#include "model/CFLPage.h"
#include "model/CFLPageStateNotify.h"
#include "model/CFLPageStateObserver.h"
#include "model/modes/CFLAbstractMode.h"
#include "model/modes/CFLModeFactory.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "model/CFLAbstractViewProxy.h"

#include <new>

namespace {

CFLJobController* instance = nullptr;

// Below this much memory the system can still give, memory is low.
constexpr std::uint64_t kLowSystemAvailable = 300ull * 1024 * 1024;

}  // namespace

CFLJobController* CFLJobController::GetInstance()
{
    if (!instance)
        instance = new (std::nothrow) CFLJobController;
    return instance;
}

void CFLJobController::DeleteInstance()
{
    // The instance stays reachable while it is torn down: the commands and
    // pages it deletes may still ask for it, and find no job or mode then.
    delete instance;
    instance = nullptr;
}

CFLJobController::CFLJobController()
    : notifier_(new (std::nothrow) CFLPageStateNotify)
{
}

CFLJobController::~CFLJobController()
{
    mode_.reset();
    job_.reset();
    notifier_.reset();
}

bool CFLJobController::OpenJob(CFLAttrJob* attributes)
{
    if (!attributes)
        return false;
    job_.reset();
    job_.reset(new (std::nothrow) CFLJob(attributes));
    return job_ != nullptr;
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

int CFLJobController::AddCommand(CFLAbstractCommand* command)
{
    if (!job_)
        return kCmdNotRecorded;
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
    return mode_ ? mode_->EndTextEdit() : kCmdMissing;
}

bool CFLJobController::CanForwardInput() const
{
    return mode_ && job_ && job_->GetCurrentPage();
}

int CFLJobController::OnLButtonDown(unsigned keyFlags, int x, int y)
{
    return CanForwardInput() ? mode_->OnLButtonDown(keyFlags, x, y) : kCmdMissing;
}

int CFLJobController::OnLButtonDblClk(unsigned keyFlags, int x, int y)
{
    return CanForwardInput() ? mode_->OnLButtonDblClk(keyFlags, x, y) : kCmdMissing;
}

int CFLJobController::OnLButtonUp(unsigned keyFlags, int x, int y)
{
    return CanForwardInput() ? mode_->OnLButtonUp(keyFlags, x, y) : kCmdMissing;
}

int CFLJobController::OnRButtonDown(unsigned keyFlags, int x, int y)
{
    return CanForwardInput() ? mode_->OnRButtonDown(keyFlags, x, y) : kCmdMissing;
}

int CFLJobController::OnRButtonUp(unsigned keyFlags, int x, int y)
{
    return CanForwardInput() ? mode_->OnRButtonUp(keyFlags, x, y) : kCmdMissing;
}

int CFLJobController::OnMouseMove(unsigned keyFlags, int x, int y)
{
    if (!CanForwardInput())
        return kCmdMissing;
    if (mode_->IsDragging())
        return mode_->OnDrag(keyFlags, mode_->GetDragStart(), CFLPoint {x, y});
    return mode_->OnMouseMove(keyFlags, x, y);
}

int CFLJobController::OnKeyDown(unsigned virtualKey, unsigned flags)
{
    return CanForwardInput() ? mode_->OnKeyDown(virtualKey, flags) : kCmdMissing;
}

int CFLJobController::OnKeyUp(unsigned virtualKey, unsigned flags)
{
    return CanForwardInput() ? mode_->OnKeyUp(virtualKey, flags) : kCmdMissing;
}

bool CFLJobController::DeleteSelection()
{
    return mode_ && mode_->DeleteSelection() != 0;
}

bool CFLJobController::SelectAll()
{
    return mode_ && mode_->SelectAll() == kCmdOk;
}

short CFLJobController::ChangeZOrder(int kind)
{
    return mode_ ? mode_->ChangeZOrder(kind) : 0;
}

short CFLJobController::GroupSelection()
{
    return mode_ ? mode_->GroupSelection() : 0;
}

short CFLJobController::UngroupSelection()
{
    return mode_ ? mode_->UngroupSelection() : 0;
}

short CFLJobController::ArrangePosition(int kind)
{
    return mode_ ? mode_->ArrangePosition(kind) : 0;
}

short CFLJobController::ArrangeSize(int kind)
{
    return mode_ ? mode_->ArrangeSize(kind) : 0;
}

int CFLJobController::RotateFlip(float angle, int flipFlags, int changeMask)
{
    return mode_ ? mode_->RotateFlip(angle, flipFlags, changeMask) : kCmdMissing;
}

int CFLJobController::SetPositionSize(int x, int y, int width, int height, int changeMask)
{
    return mode_ ? mode_->SetPositionSize(x, y, width, height, changeMask) : kCmdMissing;
}

int CFLJobController::SetFillStroke(const FillAttr& fill, const StrokeAttr& stroke, int changeMask)
{
    return mode_ ? mode_->SetFillStroke(fill, stroke, changeMask) : kCmdMissing;
}

int CFLJobController::SetShadow(const ShadowAttr& shadow, int changeMask)
{
    return mode_ ? mode_->SetShadow(shadow, changeMask) : kCmdMissing;
}

int CFLJobController::SetTextStyle(const TextAttr& style, int changeMask)
{
    return mode_ ? mode_->SetTextStyle(style, changeMask) : kCmdMissing;
}

int CFLJobController::SetTransparency(int percent)
{
    return mode_ ? mode_->SetTransparency(percent) : kCmdMissing;
}

int CFLJobController::SetPhotoIndicate(int indicateType)
{
    return mode_ ? mode_->SetPhotoIndicate(indicateType) : kCmdMissing;
}

int CFLJobController::ExchangePhotos()
{
    return mode_ ? mode_->ExchangePhotos() : kCmdMissing;
}

int CFLJobController::AssociateLayoutFrame(bool associate)
{
    return mode_ ? mode_->AssociateLayoutFrame(associate) : kCmdMissing;
}

int CFLJobController::RetouchBrightnessContrast()
{
    return mode_ ? mode_->RetouchBrightnessContrast() : kCmdMissing;
}

int CFLJobController::RetouchCropCut()
{
    return mode_ ? mode_->RetouchCropCut() : kCmdMissing;
}

int CFLJobController::RetouchSepiaMono()
{
    return mode_ ? mode_->RetouchSepiaMono() : kCmdMissing;
}

int CFLJobController::RetouchSoftEdge()
{
    return mode_ ? mode_->RetouchSoftEdge() : kCmdMissing;
}

int CFLJobController::RetouchTranslateColor()
{
    return mode_ ? mode_->RetouchTranslateColor() : kCmdMissing;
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

bool CFLJobController::GetGuides(ItemArray* out) const
{
    CFLPage* page = GetCurrentPage();
    return page && page->GetGuides(out);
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
    viewProxy_ = proxy;
    return true;
}

short CFLJobController::RedrawAreas(gfx::Dc* dc, std::vector<RedrawArea> areas)
{
    if (!viewProxy_)
        return 0;
    viewProxy_->RedrawAreas(dc, std::move(areas));
    return 1;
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
