#include "model/CFLJobController.h"

#include "model/CFLAttrJob.h"
#include "model/CFLJob.h"
#include "model/CFLPage.h"
#include "model/CFLPageStateNotify.h"
#include "model/CFLPageStateObserver.h"
#include "model/modes/CFLAbstractMode.h"
#include "model/modes/CFLModeFactory.h"
#include "model/trackers/CFLAbstractTracker.h"
#include "view/CFLViewProxy.h"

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
    : notifier(new (std::nothrow) CFLPageStateNotify)
{
}

CFLJobController::~CFLJobController()
{
    mode.reset();
    job.reset();
    notifier.reset();
}

bool CFLJobController::OpenJob(CFLAttrJob* attributes)
{
    if (!attributes)
        return false;
    job.reset();
    job.reset(new (std::nothrow) CFLJob(attributes));
    return job != nullptr;
}

bool CFLJobController::CloseJob()
{
    job.reset();
    if (viewProxy)
        return viewProxy->ResetZoom();
    return true;
}

CFLAttrJob* CFLJobController::GetAttrJob() const
{
    return job ? job->GetAttrJob() : nullptr;
}

bool CFLJobController::IsModified() const
{
    return job && job->IsModified();
}

bool CFLJobController::SetModified(bool value)
{
    return job && job->SetModified(value);
}

bool CFLJobController::ResetModified()
{
    return job && job->ResetModified();
}

bool CFLJobController::DiscardHistory()
{
    return job && job->DiscardHistory();
}

bool CFLJobController::CheckMemory(bool discardWhenLow)
{
    return CheckMemory(discardWhenLow, platform::MemoryStatus::Read());
}

bool CFLJobController::CheckMemory(bool discardWhenLow, const platform::MemoryFigures& figures)
{
    if (!IsMemoryLow(figures))
        return true;
    if (discardWhenLow && job)
        job->DiscardHistory();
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
    return job ? job->Undo() : kCmdCannotUndo;
}

int CFLJobController::Redo()
{
    return job ? job->Redo() : kCmdCannotRedo;
}

int CFLJobController::AddCommand(CFLAbstractCommand* command)
{
    if (!job)
        return kCmdNotRecorded;
    return job->Execute(command);
}

int CFLJobController::GetUndoCount() const
{
    return job ? job->GetUndoCount() : 0;
}

int CFLJobController::GetRedoCount() const
{
    return job ? job->GetRedoCount() : 0;
}

short CFLJobController::SetMode(int id)
{
    if (mode && id == modeId)
        return 1;
    if (mode) {
        DeselectAll();
        mode.reset();
        modeId = kModeNone;
    }
    CFLModeFactory* factory = CFLModeFactory::Installed();
    if (!IsKnownModeId(id) || !factory)
        return 0;
    mode = factory->CreateMode(id, this);
    if (!mode)
        return 0;
    modeId = id;
    return 1;
}

int CFLJobController::GetModeId() const
{
    return mode ? modeId : kModeNone;
}

bool CFLJobController::SetDragState(bool drag)
{
    return mode && mode->SetDragState(drag);
}

bool CFLJobController::GetDragState(bool* out) const
{
    return mode && mode->GetDragState(out);
}

int CFLJobController::EndTextEdit()
{
    return mode ? mode->EndTextEdit() : kCmdMissing;
}

bool CFLJobController::CanForwardInput() const
{
    return mode && job && job->GetCurrentPage();
}

int CFLJobController::OnLButtonDown(unsigned keyFlags, int x, int y)
{
    return CanForwardInput() ? mode->OnLButtonDown(keyFlags, x, y) : kCmdMissing;
}

int CFLJobController::OnLButtonDblClk(unsigned keyFlags, int x, int y)
{
    return CanForwardInput() ? mode->OnLButtonDblClk(keyFlags, x, y) : kCmdMissing;
}

int CFLJobController::OnLButtonUp(unsigned keyFlags, int x, int y)
{
    return CanForwardInput() ? mode->OnLButtonUp(keyFlags, x, y) : kCmdMissing;
}

int CFLJobController::OnRButtonDown(unsigned keyFlags, int x, int y)
{
    return CanForwardInput() ? mode->OnRButtonDown(keyFlags, x, y) : kCmdMissing;
}

int CFLJobController::OnRButtonUp(unsigned keyFlags, int x, int y)
{
    return CanForwardInput() ? mode->OnRButtonUp(keyFlags, x, y) : kCmdMissing;
}

int CFLJobController::OnMouseMove(unsigned keyFlags, int x, int y)
{
    if (!CanForwardInput())
        return kCmdMissing;
    if (mode->IsDragging())
        return mode->OnDrag(keyFlags, mode->GetDragStart(), CFLPoint {x, y});
    return mode->OnMouseMove(keyFlags, x, y);
}

int CFLJobController::OnKeyDown(unsigned virtualKey, unsigned flags)
{
    return CanForwardInput() ? mode->OnKeyDown(virtualKey, flags) : kCmdMissing;
}

int CFLJobController::OnKeyUp(unsigned virtualKey, unsigned flags)
{
    return CanForwardInput() ? mode->OnKeyUp(virtualKey, flags) : kCmdMissing;
}

bool CFLJobController::DeleteSelection()
{
    return mode && mode->DeleteSelection() != 0;
}

bool CFLJobController::SelectAll()
{
    return mode && mode->SelectAll() == kCmdOk;
}

short CFLJobController::ChangeZOrder(int kind)
{
    return mode ? mode->ChangeZOrder(kind) : 0;
}

short CFLJobController::GroupSelection()
{
    return mode ? mode->GroupSelection() : 0;
}

short CFLJobController::UngroupSelection()
{
    return mode ? mode->UngroupSelection() : 0;
}

short CFLJobController::ArrangePosition(int kind)
{
    return mode ? mode->ArrangePosition(kind) : 0;
}

short CFLJobController::ArrangeSize(int kind)
{
    return mode ? mode->ArrangeSize(kind) : 0;
}

int CFLJobController::RotateFlip(float angle, int flipFlags, int changeMask)
{
    return mode ? mode->RotateFlip(angle, flipFlags, changeMask) : kCmdMissing;
}

int CFLJobController::SetPositionSize(int x, int y, int width, int height, int changeMask)
{
    return mode ? mode->SetPositionSize(x, y, width, height, changeMask) : kCmdMissing;
}

int CFLJobController::SetFillStroke(const FillAttr& fill, const StrokeAttr& stroke, int changeMask)
{
    return mode ? mode->SetFillStroke(fill, stroke, changeMask) : kCmdMissing;
}

int CFLJobController::SetShadow(const ShadowAttr& shadow, int changeMask)
{
    return mode ? mode->SetShadow(shadow, changeMask) : kCmdMissing;
}

int CFLJobController::SetTextStyle(const TextAttr& style, int changeMask)
{
    return mode ? mode->SetTextStyle(style, changeMask) : kCmdMissing;
}

int CFLJobController::SetTransparency(int percent)
{
    return mode ? mode->SetTransparency(percent) : kCmdMissing;
}

int CFLJobController::SetPhotoIndicate(int indicateType)
{
    return mode ? mode->SetPhotoIndicate(indicateType) : kCmdMissing;
}

int CFLJobController::ExchangePhotos()
{
    return mode ? mode->ExchangePhotos() : kCmdMissing;
}

int CFLJobController::AssociateLayoutFrame(bool associate)
{
    return mode ? mode->AssociateLayoutFrame(associate) : kCmdMissing;
}

int CFLJobController::RetouchBrightnessContrast()
{
    return mode ? mode->RetouchBrightnessContrast() : kCmdMissing;
}

int CFLJobController::RetouchCropCut()
{
    return mode ? mode->RetouchCropCut() : kCmdMissing;
}

int CFLJobController::RetouchSepiaMono()
{
    return mode ? mode->RetouchSepiaMono() : kCmdMissing;
}

int CFLJobController::RetouchSoftEdge()
{
    return mode ? mode->RetouchSoftEdge() : kCmdMissing;
}

int CFLJobController::RetouchTranslateColor()
{
    return mode ? mode->RetouchTranslateColor() : kCmdMissing;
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
    if (!notifier)
        return false;
    notifier->RefreshAndNotify(pageStateCode);
    return true;
}

bool CFLJobController::AttachObserver(CFLPageStateObserver* observer)
{
    return notifier && notifier->AttachAndBind(observer);
}

bool CFLJobController::DetachObserver(CFLPageStateObserver* observer)
{
    return notifier && notifier->Detach(observer);
}

int CFLJobController::GetPageCount() const
{
    return job ? job->GetPageCount() : 0;
}

CFLPage* CFLJobController::GetPage(int index) const
{
    return job ? job->GetPage(index) : nullptr;
}

CFLPage* CFLJobController::GetCurrentPage() const
{
    return job ? job->GetCurrentPage() : nullptr;
}

short CFLJobController::GetCurrentPageIndex() const
{
    return job ? job->GetCurrentPageIndex() : 0;
}

bool CFLJobController::SelectPage(short index)
{
    return job && job->SelectPage(index);
}

bool CFLJobController::SetCurrentPage(CFLPage* page)
{
    return job && job->SetCurrentPage(page);
}

int CFLJobController::MovePage(int from, int to)
{
    return job ? job->MovePage(from, to) : kCmdMissing;
}

int CFLJobController::DeletePage(short index)
{
    return job ? job->DeletePage(index) : kCmdMissing;
}

int CFLJobController::CopyPageItems(CFLPage* source, CFLPage* target)
{
    return job ? job->CopyPageItems(source, target) : kCmdMissing;
}

bool CFLJobController::GetPageSize(FlSize* out) const
{
    return job && job->GetPageSize(out);
}

bool CFLJobController::GetGuides(ItemArray* out) const
{
    CFLPage* page = GetCurrentPage();
    return page && page->GetGuides(out);
}

bool CFLJobController::IsAcceptableRect(const FlRect* rect) const
{
    return job && job->IsAcceptableRect(rect);
}

bool CFLJobController::IsAcceptableLine(const FlPoint* p1, const FlPoint* p2) const
{
    return job && job->IsAcceptableLine(p1, p2);
}

bool CFLJobController::SetViewProxy(CFLViewProxy* proxy)
{
    viewProxy = proxy;
    return true;
}

short CFLJobController::RedrawAreas(gfx::Dc* dc, std::vector<RedrawArea> areas)
{
    if (!viewProxy)
        return 0;
    viewProxy->RedrawAreas(dc, std::move(areas));
    return 1;
}

bool CFLJobController::IsGridShown() const
{
    return viewProxy && viewProxy->IsGridShown();
}

bool CFLJobController::GetGridPitch(int* out) const
{
    return viewProxy && viewProxy->GetGridPitch(out);
}

bool CFLJobController::AreFrameNumbersShown() const
{
    return viewProxy && viewProxy->AreFrameNumbersShown();
}
