/*
 * Connects the editing, arrangement, display and retouch commands on the router with what they do
 * to the job controller. The constructor binds them in four groups, and the destructor unbinds
 * them by the list of ids. BindRuled attaches the rules, which read the state afresh whenever they
 * are asked, so none of it is cached here. Handlers check for a job when they run, except the
 * auto-rotate one, which only switches a preference. Several commit the typed text first, so that
 * it takes part in the change as an item of the page.
 */
#include "app/commands/EditCommands.h"

#include "app/commands/EditCommandIds.h"
#include "app/commands/EditCommandRules.h"
#include "app/commands/EditStateReader.h"
#include "app/commands/PageLimitMessage.h"
#include "app/frame/WindowFeedback.h"
#include "app/view/JobInView.h"
#include "app/view/TypedText.h"
#include "common/Preferences.h"
#include "model/CFLJobController.h"
#include "model/CmdResult.h"
#include "model/trackers/TrackerType.h"
#include "platform/system/Screen.h"
#include "view/proxy/CFLViewServices.h"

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

// Pairs a command with the number its controller method takes, so that commands differing only in
// that number can share one handler.
struct CodedCommand {
    int id;
    int code;
};

// The codes are separate bits. Centring on the page is 192, which is 64 + 128, the two centring
// codes together.
constexpr CodedCommand kArrangePositions[] = {
    {kAlignLeft, 1},          {kAlignRight, 2},    {kAlignTop, 4},          {kAlignBottom, 8},
    {kAlignMiddleHorizontal, 16}, {kAlignMiddleVertical, 32}, {kCentreHorizontal, 64}, {kCentreVertical, 128},
    {kCentreOnPage, 192},     {kSpaceHorizontal, 256}, {kSpaceVertical, 512},
};
constexpr CodedCommand kArrangeSizes[] = {{kSameWidth, 1}, {kSameHeight, 2}};
// Unlike the position codes these are plain numbers, not bits: 0 is a valid code and 3 is not a
// combination of 1 and 2.
constexpr CodedCommand kZOrders[] = {{kForward, 1}, {kBackward, 2}, {kToFront, 0}, {kToBack, 3}};

// The text being typed becomes part of the page before a command changes
// the items.
void EndTextEditing(CFLJobController& controller) { TypedText::Commit(&controller); }

// Runs `act` on the controller while it holds a job.
template <typename Act>
CommandRouter::Handler OnController(CFLJobController& controller, Act act)
{
    // The controller is captured by reference and has to outlive the binding, while `act` is
    // copied. The job is looked for on each run, since it may have come or gone since the binding.
    return [&controller, act] {
        if (controller.HasJob())
            act(controller);
    };
}

// A guide in the middle of the visible page area; none while the area is
// empty.
void AddGuide(CFLJobController& job, int orientation)
{
    CFLJobController* controller = ControllerWithJob(job);
    FlRect area{};
    if (!controller || !controller->GetVisiblePageArea(&area))
        return;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width == 0 || height == 0)
        return;
    // Half the size is added to the area's own edge, because the area need not start at 0: from
    // left 100 to right 500 the guide lands at 100 + 200 = 300.
    controller->AddGuide(orientation, orientation == kGuideVertical ? area.left + width / 2 : area.top + height / 2);
}

}  // namespace

void EditCommands::BindSelectionCommands()
{
    BindRuled(commands_, state_, kDuplicate, [this] {
        platform::WaitCursor wait;
        // The commit comes before the controller is asked to duplicate, so that the copy is made
        // from the page with the typed text in it.
        EndTextEditing(controller_);
        if (CFLJobController* controller = ControllerWithJob(controller_);
            controller && IsInsertLimitResult(controller->Duplicate()))
            ShowPlainPageLimitMessage();
    });
    // Does not commit the typed text first, unlike duplicating.
    BindRuled(commands_, state_, kDelete, [this] {
        if (CFLJobController* controller = ControllerWithJob(controller_))
            controller->DeleteSelection();
        // The marks and the focus are refreshed even when there was no job to delete from.
        window_.RefreshPhotoPaletteMarks();
        feedback_.FocusEditView();
    });
    BindRuled(commands_, state_, kDeselectAll, OnController(controller_, [](CFLJobController& c) { c.DeselectAll(); }));
    BindRuled(commands_, state_, kGroup, OnController(controller_, [](CFLJobController& c) { c.GroupSelection(); }));
    BindRuled(commands_, state_, kUngroup,
              OnController(controller_, [](CFLJobController& c) { c.UngroupSelection(); }));
    // The controller associates or cancels by what most selected frames have.
    for (int id : {kAssociateFileName, kCancelFileName})
        BindRuled(commands_, state_, id,
                  OnController(controller_, [](CFLJobController& c) { c.ToggleFileNameAssociation(); }));
    BindRuled(commands_, state_, kAssociateLayoutFrame,
              OnController(controller_, [](CFLJobController& c) { c.AssociateLayoutFrame(true); }));
    BindRuled(commands_, state_, kCancelLayoutFrame,
              OnController(controller_, [](CFLJobController& c) { c.AssociateLayoutFrame(false); }));
    BindRuled(commands_, state_, kAddFrame, [this] {
        EndTextEditing(controller_);
        CFLJobController* controller = ControllerWithJob(controller_);
        if (!controller)
            return;
        // Reaching the limit brings up the message but does not end the handler: the mode still
        // changes below.
        if (controller->AddEmptyPhotoFrame() == kCmdPhotoLimit)
            ShowPageLimitMessage();
        // The controller goes to edit mode while the tool buttons are set to the rectangle shape,
        // so the two deliberately receive different modes.
        controller->SetMode(kModeEdit);
        feedback_.SetToolShapeMode(kModeRectangle);
    });
    BindRuled(commands_, state_, kVerticalGuide, [this] { AddGuide(controller_, kGuideVertical); });
    BindRuled(commands_, state_, kHorizontalGuide, [this] { AddGuide(controller_, kGuideHorizontal); });
    BindRuled(commands_, state_, kExchangePhotos,
              OnController(controller_, [](CFLJobController& c) { c.ExchangePhotos(); }));
    // A preference rather than a property of the job, so no controller is involved; this fits its
    // rule, which holds without a job.
    BindRuled(commands_, state_, kAutoRotate, [] { SetAutoRotate(GetAutoRotate() != 0 ? 0 : 1); });
    BindRuled(commands_, state_, kFitInside,
              OnController(controller_, [](CFLJobController& c) { c.SetPhotoIndicate(kPlaceFitInside); }));
    BindRuled(commands_, state_, kFillFrame,
              OnController(controller_, [](CFLJobController& c) { c.SetPhotoIndicate(kPlaceCover); }));
}

void EditCommands::BindDisplayCommands()
{
    BindRuled(commands_, state_, kGrid, OnController(controller_, [](CFLJobController& c) {
                  // Read once before the change, so that the controller and the preference get the
                  // same value. Asking again after ShowGrid would give the new state, and negating
                  // that would store the opposite.
                  const bool show = !c.IsGridShown();
                  c.ShowGrid(show);
                  SetGridVisible(show);
              }));
    BindRuled(commands_, state_, kShowVerticalGuides, OnController(controller_, [](CFLJobController& c) {
                  // Each direction is switched by itself, and unlike the grid the choice is not
                  // written to the preferences here.
                  c.ShowGuides(kGuideVertical, !c.AreVerticalGuidesShown());
              }));
    BindRuled(commands_, state_, kShowHorizontalGuides, OnController(controller_, [](CFLJobController& c) {
                  c.ShowGuides(kGuideHorizontal, !c.AreHorizontalGuidesShown());
              }));
    BindRuled(commands_, state_, kSnapToGuides,
              OnController(controller_, [](CFLJobController& c) { c.SetSnapToGuides(!c.IsSnapToGuides()); }));
    BindRuled(commands_, state_, kSnapToGrid,
              OnController(controller_, [](CFLJobController& c) { c.SetSnapToGrid(!c.IsSnapToGrid()); }));
    BindRuled(commands_, state_, kFrameNumbers, OnController(controller_, [](CFLJobController& c) {
                  c.ShowFrameNumbers(!c.AreFrameNumbersShown());
              }));
}

void EditCommands::BindRetouchCommands()
{
    using Retouch = int (CFLJobController::*)();
    // The five commands differ only in the controller method they call, so one loop binds them
    // through member pointers.
    const std::pair<int, Retouch> rows[] = {
        {kCropCut, &CFLJobController::RetouchCropCut},
        {kSoftEdge, &CFLJobController::RetouchSoftEdge},
        {kBrightnessContrast, &CFLJobController::RetouchBrightnessContrast},
        {kColourBalance, &CFLJobController::RetouchTranslateColor},
        {kSepiaMono, &CFLJobController::RetouchSepiaMono},
    };
    for (const auto& [id, retouch] : rows) {
        // The modal dialog has ended: the buttons read the page again.
        BindRuled(commands_, state_, id, [this, retouch] {
            if (CFLJobController* controller = ControllerWithJob(controller_))
                (controller->*retouch)();
            feedback_.RefreshToolButtons();
        });
    }
}

void EditCommands::BindArrangeCommands()
{
    // One binder serves the three tables because the three controller methods have the same
    // signature.
    const auto bind = [&](std::span<const CodedCommand> rows, short (CFLJobController::*arrange)(int)) {
        for (const CodedCommand& row : rows) {
            // The code is copied into the handler, which runs long after the loop and its `row`
            // reference are gone.
            BindRuled(commands_, state_, row.id, [this, arrange, code = row.code] {
                // Text still being typed is put on the page before items are aligned, sized or
                // moved between layers.
                EndTextEditing(controller_);
                if (CFLJobController* controller = ControllerWithJob(controller_))
                    (controller->*arrange)(code);
            });
        }
    };
    bind(kArrangePositions, &CFLJobController::ArrangePosition);
    bind(kArrangeSizes, &CFLJobController::ArrangeSize);
    bind(kZOrders, &CFLJobController::ChangeZOrder);
}

// Static and handed all it needs, so that code without an EditCommands object can bind a command
// under the same rules.
void EditCommands::BindRuled(CommandRouter& commands, const EditStateReader& state, int id,
                             CommandRouter::Handler handler)
{
    // The lambdas copy this pointer instead of referring to the parameter, which ends with the
    // call. The reader itself must live as long as the binding.
    const EditStateReader* reader = &state;
    commands.Bind(
        id, std::move(handler), [reader, id] { return EditCommandRules::IsEnabled(id, reader->Read()); },
        [reader, id] { return EditCommandRules::IsChecked(id, reader->Read()); });
    commands.SetContextRule(id, [reader, id] { return EditCommandRules::IsEnabledInContextMenu(id, reader->Read()); });
    // The first step is for the main menu and the second for the context menu; the flag selects
    // the matching column of the rule table.
    commands.SetOpeningSteps(id, [reader, id] { reader->CommitTextForRule(id, false); },
                             [reader, id] { reader->CommitTextForRule(id, true); });
}

EditCommands::EditCommands(CommandRouter& commands, const EditStateReader& state, CFLJobController& controller,
                           CFLViewServices& window, WindowFeedback& feedback)
    : commands_(commands), state_(state), controller_(controller), window_(window), feedback_(feedback)
{
    // The groups share no ids, so their order does not matter.
    BindSelectionCommands();
    BindDisplayCommands();
    BindRetouchCommands();
    BindArrangeCommands();
}

EditCommands::~EditCommands()
{
    // The handlers hold `this` or references to what it was given, so they must not stay on the
    // router after it. A command bound above therefore also belongs in kEditCommands; one left out
    // would keep its handler.
    for (int id : kEditCommands)
        commands_.Unbind(id);
}
