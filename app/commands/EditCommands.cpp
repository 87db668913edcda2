#include "app/commands/EditCommands.h"

#include "app/view/CFolimoView.h"
#include "app/frame/CMainFrame.h"
#include "app/commands/EditCommandIds.h"
#include "app/commands/EditCommandRules.h"
#include "app/view/JobInView.h"
#include "app/commands/PageLimitMessage.h"
#include "common/Preferences.h"
#include "model/CFLJobController.h"
#include "model/CmdResult.h"
#include "model/trackers/TrackerType.h"
#include "platform/system/Screen.h"

#include <utility>

using namespace editcmd;

namespace {

// The commands bound here; the editor's commands and the modes are bound
// by ViewEditorCommands.
constexpr int kEditCommands[] = {
    kDuplicate, kDelete, kDeselectAll, kGroup, kUngroup, kAssociateFileName, kCancelFileName,
    kAssociateLayoutFrame, kCancelLayoutFrame, kAddFrame, kVerticalGuide, kHorizontalGuide, kExchangePhotos,
    kAutoRotate, kFitInside, kFillFrame, kGrid, kShowVerticalGuides, kShowHorizontalGuides, kSnapToGuides,
    kSnapToGrid, kFrameNumbers, kCropCut, kSoftEdge, kBrightnessContrast, kColourBalance, kSepiaMono,
    kAlignLeft, kAlignRight, kAlignTop, kAlignBottom, kAlignMiddleHorizontal, kAlignMiddleVertical,
    kCentreHorizontal, kCentreVertical, kCentreOnPage, kSpaceHorizontal, kSpaceVertical, kSameWidth,
    kSameHeight, kForward, kBackward, kToFront, kToBack,
};

struct CodedCommand {
    int id;
    int code;
};

constexpr CodedCommand kArrangePositions[] = {
    {kAlignLeft, 1},          {kAlignRight, 2},    {kAlignTop, 4},          {kAlignBottom, 8},
    {kAlignMiddleHorizontal, 16}, {kAlignMiddleVertical, 32}, {kCentreHorizontal, 64}, {kCentreVertical, 128},
    {kCentreOnPage, 192},     {kSpaceHorizontal, 256}, {kSpaceVertical, 512},
};
constexpr CodedCommand kArrangeSizes[] = {{kSameWidth, 1}, {kSameHeight, 2}};
constexpr CodedCommand kZOrders[] = {{kForward, 1}, {kBackward, 2}, {kToFront, 0}, {kToBack, 3}};

bool RuleAllows(CFolimoView& view, int id, bool contextMenu)
{
    EditState state = view.ReadEditState();
    if (state.editorVisible && EditCommandRules::EndsTextEditing(id, contextMenu, state)) {
        view.EndTextEditing();
        state = view.ReadEditState();
    }
    return contextMenu ? EditCommandRules::IsEnabledInContextMenu(id, state) : EditCommandRules::IsEnabled(id, state);
}

// Runs `act` on the controller while it holds a job.
template <typename Act>
CommandRouter::Handler OnController(Act act)
{
    return [act] {
        if (CFLJobController* controller = ControllerWithJob())
            act(*controller);
    };
}

// A guide in the middle of the visible page area; none while the area is
// empty.
void AddGuide(int orientation)
{
    CFLJobController* controller = ControllerWithJob();
    FlRect area{};
    if (!controller || !controller->GetVisiblePageArea(&area))
        return;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width == 0 || height == 0)
        return;
    controller->AddGuide(orientation, orientation == kGuideVertical ? area.left + width / 2 : area.top + height / 2);
}

void BindSelectionCommands(CommandRouter& commands, CMainFrame& frame, CFolimoView& view)
{
    EditCommands::BindRuled(commands, view, kDuplicate, [&view] {
        platform::WaitCursor wait;
        view.EndTextEditing();
        if (CFLJobController* controller = ControllerWithJob(); controller && IsInsertLimitResult(controller->Duplicate()))
            ShowPlainPageLimitMessage();
    });
    EditCommands::BindRuled(commands, view, kDelete, [&frame, &view] {
        if (CFLJobController* controller = ControllerWithJob())
            controller->DeleteSelection();
        view.RefreshPhotoPaletteMarks();
        frame.FocusEditView();
    });
    EditCommands::BindRuled(commands, view, kDeselectAll, OnController([](CFLJobController& c) { c.DeselectAll(); }));
    EditCommands::BindRuled(commands, view, kGroup, OnController([](CFLJobController& c) { c.GroupSelection(); }));
    EditCommands::BindRuled(commands, view, kUngroup,
                            OnController([](CFLJobController& c) { c.UngroupSelection(); }));
    // The controller associates or cancels by what most selected frames have.
    for (int id : {kAssociateFileName, kCancelFileName})
        EditCommands::BindRuled(commands, view, id,
                                OnController([](CFLJobController& c) { c.ToggleFileNameAssociation(); }));
    EditCommands::BindRuled(commands, view, kAssociateLayoutFrame,
                            OnController([](CFLJobController& c) { c.AssociateLayoutFrame(true); }));
    EditCommands::BindRuled(commands, view, kCancelLayoutFrame,
                            OnController([](CFLJobController& c) { c.AssociateLayoutFrame(false); }));
    EditCommands::BindRuled(commands, view, kAddFrame, [&frame, &view] {
        view.EndTextEditing();
        CFLJobController* controller = ControllerWithJob();
        if (!controller)
            return;
        if (controller->AddEmptyPhotoFrame() == kCmdPhotoLimit)
            ShowPageLimitMessage();
        view.SetEditMode(kModeEdit);
        frame.SetToolShapeMode(kModeRectangle);
    });
    EditCommands::BindRuled(commands, view, kVerticalGuide, [] { AddGuide(kGuideVertical); });
    EditCommands::BindRuled(commands, view, kHorizontalGuide, [] { AddGuide(kGuideHorizontal); });
    EditCommands::BindRuled(commands, view, kExchangePhotos,
                            OnController([](CFLJobController& c) { c.ExchangePhotos(); }));
    EditCommands::BindRuled(commands, view, kAutoRotate, [] { SetAutoRotate(GetAutoRotate() != 0 ? 0 : 1); });
    EditCommands::BindRuled(commands, view, kFitInside,
                            OnController([](CFLJobController& c) { c.SetPhotoIndicate(kPlaceFitInside); }));
    EditCommands::BindRuled(commands, view, kFillFrame,
                            OnController([](CFLJobController& c) { c.SetPhotoIndicate(kPlaceCover); }));
}

void BindDisplayCommands(CommandRouter& commands, CFolimoView& view)
{
    EditCommands::BindRuled(commands, view, kGrid, OnController([](CFLJobController& c) {
                                const bool show = !c.IsGridShown();
                                c.ShowGrid(show);
                                SetGridVisible(show);
                            }));
    EditCommands::BindRuled(commands, view, kShowVerticalGuides, OnController([](CFLJobController& c) {
                                c.ShowGuides(kGuideVertical, !c.AreVerticalGuidesShown());
                            }));
    EditCommands::BindRuled(commands, view, kShowHorizontalGuides, OnController([](CFLJobController& c) {
                                c.ShowGuides(kGuideHorizontal, !c.AreHorizontalGuidesShown());
                            }));
    EditCommands::BindRuled(commands, view, kSnapToGuides,
                            OnController([](CFLJobController& c) { c.SetSnapToGuides(!c.IsSnapToGuides()); }));
    EditCommands::BindRuled(commands, view, kSnapToGrid,
                            OnController([](CFLJobController& c) { c.SetSnapToGrid(!c.IsSnapToGrid()); }));
    EditCommands::BindRuled(commands, view, kFrameNumbers, OnController([](CFLJobController& c) {
                                c.ShowFrameNumbers(!c.AreFrameNumbersShown());
                            }));
}

void BindRetouchCommands(CommandRouter& commands, CMainFrame& frame, CFolimoView& view)
{
    using Retouch = int (CFLJobController::*)();
    const std::pair<int, Retouch> rows[] = {
        {kCropCut, &CFLJobController::RetouchCropCut},
        {kSoftEdge, &CFLJobController::RetouchSoftEdge},
        {kBrightnessContrast, &CFLJobController::RetouchBrightnessContrast},
        {kColourBalance, &CFLJobController::RetouchTranslateColor},
        {kSepiaMono, &CFLJobController::RetouchSepiaMono},
    };
    for (const auto& [id, retouch] : rows) {
        // The modal dialog has ended: the buttons read the page again.
        EditCommands::BindRuled(commands, view, id, [&frame, retouch] {
            if (CFLJobController* controller = ControllerWithJob())
                (controller->*retouch)();
            frame.RefreshToolButtons();
        });
    }
}

void BindArrangeCommands(CommandRouter& commands, CFolimoView& view)
{
    const auto bind = [&](std::span<const CodedCommand> rows, short (CFLJobController::*arrange)(int)) {
        for (const CodedCommand& row : rows) {
            EditCommands::BindRuled(commands, view, row.id, [&view, arrange, code = row.code] {
                view.EndTextEditing();
                if (CFLJobController* controller = ControllerWithJob())
                    (controller->*arrange)(code);
            });
        }
    };
    bind(kArrangePositions, &CFLJobController::ArrangePosition);
    bind(kArrangeSizes, &CFLJobController::ArrangeSize);
    bind(kZOrders, &CFLJobController::ChangeZOrder);
}

}  // namespace

void EditCommands::BindRuled(CommandRouter& commands, CFolimoView& view, int id, CommandRouter::Handler handler)
{
    commands.Bind(
        id, std::move(handler), [&view, id] { return RuleAllows(view, id, false); },
        [&view, id] { return EditCommandRules::IsChecked(id, view.ReadEditState()); });
    commands.SetContextRule(id, [&view, id] { return RuleAllows(view, id, true); });
}

void EditCommands::Bind(CMainFrame& frame, CFolimoView& view)
{
    CommandRouter& commands = frame.Commands();
    BindSelectionCommands(commands, frame, view);
    BindDisplayCommands(commands, view);
    BindRetouchCommands(commands, frame, view);
    BindArrangeCommands(commands, view);
}

void EditCommands::Unbind(CommandRouter& commands)
{
    for (int id : kEditCommands)
        commands.Unbind(id);
}
