#include "model/CFLJobController.h"

#include "model/CFLAttrJob.h"
#include "model/CFLJob.h"
#include "model/CFLPage.h"
#include "model/CFLPageStateNotify.h"
#include "model/CFLPageStateObserver.h"
#include "model/commands/CFLAbstractCommand.h"
#include "model/commands/CommandBoundary.h"
#include "model/modes/CFLAbstractMode.h"
#include "model/modes/CFLModeFactory.h"
#include "model/trackers/CFLAbstractTracker.h"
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
    : notifier_(std::make_unique<CFLPageStateNotify>())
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
    job_ = std::make_unique<CFLJob>(attributes);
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

int CFLJobController::SetPositionSize(int x, int y, int width, int height, int changeMask)
{
    return Forward<int>(mode_.get(), kCmdMissing, [=](CFLAbstractMode& mode) {
        return mode.SetPositionSize(x, y, width, height, changeMask);
    });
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
