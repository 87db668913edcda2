/*
 * Forwards zoom and ruler commands to the view, which also answers whether zooming can go further.
 */
#include "app/commands/ViewCommands.h"

#include "app/frame/CommandRouter.h"
#include "app/view/ViewDisplay.h"
#include "model/CFLJobController.h"

namespace {

constexpr int kCommandZoomIn = 32877;
constexpr int kCommandZoomOut = 32879;
constexpr int kCommandRuler = 32833;
constexpr int kViewCommands[] = {kCommandZoomIn, kCommandZoomOut, kCommandRuler};

}  // namespace

ViewCommands::ViewCommands(CommandRouter& commands, ViewDisplay& view, const CFLJobController& controller)
    : commands_(commands)
{
    // The lambdas capture these pointers, not this object, so view and controller must outlive the
    // bindings.
    ViewDisplay* shown = &view;
    const CFLJobController* job = &controller;
    commands_.Bind(kCommandZoomIn, [shown] { shown->OnZoomIn(); }, [shown] { return shown->CanZoomIn(); });
    commands_.Bind(kCommandZoomOut, [shown] { shown->OnZoomOut(); }, [shown] { return shown->CanZoomOut(); });
    // Without a job the ruler command is disabled and also reports unchecked, even if the view has
    // its rulers shown.
    commands_.Bind(
        kCommandRuler, [shown] { shown->OnRuler(); }, [job] { return job->HasJob(); },
        [shown, job] { return job->HasJob() && shown->IsRulersShown(); });
}

ViewCommands::~ViewCommands()
{
    // Removes the bindings before the pointers they hold can go stale.
    for (int id : kViewCommands)
        commands_.Unbind(id);
}
